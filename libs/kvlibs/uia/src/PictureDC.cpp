#include <uia/PictureDC.h>

#include <uia/Picture.h>

#include <utility>

namespace KV::UIA {

PictureDC::PictureDC(const Picture& picture, COLORREF background)
{
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, picture.width(), picture.height());
    paintDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!bitmap)
        return;
    SelectObject(paintDC, bitmap);

    const RECT all{0, 0, picture.width(), picture.height()};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(paintDC, &all, brush);
    DeleteObject(brush);
    copyArea(picture, {0, 0, picture.frameWidth(), picture.frameHeight()});
}

PictureDC::~PictureDC()
{
    DeleteObject(releaseBitmap());
    DeleteDC(paintDC);
}

HBITMAP PictureDC::releaseBitmap()
{
    SelectObject(paintDC, nullptr);
    return std::exchange(bitmap, nullptr);
}

} // namespace KV::UIA
