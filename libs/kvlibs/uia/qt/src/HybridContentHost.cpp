/*
 * Forwards a new content size to the manager's listener, unless resizes are blocked or there is
 * nobody to tell.
 */
#include <uia/HybridContentHost.h>

#include <QScopedValueRollback>

namespace KV::UIA {

void HybridContentHost::resizeContent(const QSizeF& size)
{
    if (!manager || manager->blockDepth > 0 || !manager->listener)
        return;
    // The depth is raised only during the callback and falls back even on an exception, so the
    // manager must outlive the call.
    const QScopedValueRollback deeper(manager->resizeDepth, manager->resizeDepth + 1);
    manager->listener->contentResized(size);
}

} // namespace KV::UIA
