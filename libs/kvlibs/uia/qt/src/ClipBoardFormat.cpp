#include <uia/ClipBoardFormat.h>

namespace KV::UIA {

void copyFormatToMimeData(QMimeData* target, const ClipBoardFormat& format)
{
    const auto written = format.writeToMimeData();
    for (const QString& type : written->formats())
        target->setData(type, written->data(type));
}

} // namespace KV::UIA
