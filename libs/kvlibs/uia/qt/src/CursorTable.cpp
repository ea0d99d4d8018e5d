/*
 * Keeps one Qt cursor for each row of a fixed shape table, and switches the pointer shape for both
 * native and Qt windows. The table is filled in row order, so an index finds its cursor directly,
 * and the pointers handed out point into that storage: they dangle once the table is destroyed.
 * Overrides go to Win32 first and then to Qt, which is skipped when no GUI application runs.
 */
#include <uia/CursorTable.h>

#include <windows/Cursor.h>

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace KV::UIA {
namespace {

struct Shape {
    Qt::CursorShape qt;
    LPCWSTR native; ///< The nearest stock cursor; null shows nothing
};

/// In the order of `CursorTable::Index`.
const Shape shapes[] = {
    {Qt::ArrowCursor, IDC_ARROW},        {Qt::CrossCursor, IDC_CROSS},       {Qt::OpenHandCursor, IDC_HAND},
    {Qt::IBeamCursor, IDC_IBEAM},        {Qt::ForbiddenCursor, IDC_NO},      {Qt::SizeAllCursor, IDC_SIZEALL},
    {Qt::SizeBDiagCursor, IDC_SIZENESW}, {Qt::SizeVerCursor, IDC_SIZENS},    {Qt::SizeFDiagCursor, IDC_SIZENWSE},
    {Qt::SizeHorCursor, IDC_SIZEWE},     {Qt::UpArrowCursor, IDC_UPARROW},   {Qt::WaitCursor, IDC_WAIT},
    {Qt::BlankCursor, nullptr},          {Qt::PointingHandCursor, IDC_HAND}, {Qt::ClosedHandCursor, IDC_HAND},
    {Qt::DragCopyCursor, IDC_ARROW},     {Qt::DragLinkCursor, IDC_ARROW},
};

std::vector<QCursor> cursors;

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

HCURSOR nativeCursorFor(const QCursor* cursor)
{
    // A null cursor, or a shape without a row, falls through to the arrow. The blank shape has a
    // row with no stock cursor, so it gives null, and SetCursor then hides the pointer.
    for (const Shape& shape : shapes) {
        if (cursor && cursor->shape() == shape.qt)
            return shape.native ? LoadCursorW(nullptr, shape.native) : nullptr;
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

} // namespace

void CursorTable::build()
{
    // QCursor needs a GUI application. Without one the table stays empty, so a later call can
    // still fill it.
    if (!cursors.empty() || !hasGuiApplication())
        return;
    for (const Shape& shape : shapes)
        cursors.emplace_back(shape.qt);
}

void CursorTable::destroy()
{
    cursors.clear();
}

const QCursor* CursorTable::get(int index)
{
    // A negative index turns into a huge unsigned one, so a single comparison covers both ends:
    // with the 17 rows built, -1 and 17 both give null.
    return static_cast<std::size_t>(index) < cursors.size() ? &cursors[static_cast<std::size_t>(index)] : nullptr;
}

void setOverrideCursor(const QCursor* cursor)
{
    // Qt's override reaches Qt's windows alone.
    SetCursor(nativeCursorFor(cursor));
    if (!hasGuiApplication())
        return;
    // Qt stacks its overrides. Changing the top one instead of pushing another means that a single
    // null call undoes several changes in a row.
    if (!cursor)
        QGuiApplication::restoreOverrideCursor();
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(*cursor);
    else
        QGuiApplication::setOverrideCursor(*cursor);
}

} // namespace KV::UIA
