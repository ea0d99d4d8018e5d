#pragma once

class QCursor;

namespace KV::UIA {

/// The standard cursors, from `initialize` to `shutdown`. GUI thread only.
class CursorTable {
public:
    enum Index : int {
        Arrow,
        Cross,
        OpenHand,
        IBeam,
        Forbidden,
        SizeAll,
        SizeBDiag,
        SizeVer,
        SizeFDiag,
        SizeHor,
        UpArrow,
        Wait,
        Blank,
        PointingHand,
        ClosedHand,
        DragCopy,
        DragLink,
    };

    /// Does nothing when it is built already, or without a QGuiApplication, which Qt's cursors need.
    static void build();
    static void destroy();

    /// Null while the table is not built, and for what is no index.
    static const QCursor* get(int index);
};

/// Makes a cursor the pointer's shape over all windows, Qt's and the native ones, in the place of the last one given.
/// Null gives them their own shapes back.
void setOverrideCursor(const QCursor* cursor);

} // namespace KV::UIA
