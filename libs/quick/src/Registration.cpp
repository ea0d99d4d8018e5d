#include <quick/Registration.h>

#include <quick/QMouseCursorHelper.h>
#include <quick/QQuickFlatMeshItem.h>

#include <QQmlEngine>

// The trees register themselves at load time; naming them here makes the linker keep them. Q_INIT_RESOURCE cannot be
// used inside a namespace.
static void initMaterialTree()
{
    Q_INIT_RESOURCE(QuickMaterials);
}

static void initSpriteTrees()
{
    Q_INIT_RESOURCE(AnimatedSpriteShaders);
    Q_INIT_RESOURCE(AnimatedSprite);
}

namespace kv::quick {

void registerShapesQmlTypes()
{
    initMaterialTree();
    qmlRegisterType<QQuickFlatMeshItem>("KVQuick.Shapes", 0, 1, "FlatMesh");
}

void registerSupportQmlTypes()
{
    using support::QMouseCursorHelper;
    qmlRegisterSingletonType<QMouseCursorHelper>("KVQuick.Support", 0, 1, "MouseCursorHelper",
                                                 [](QQmlEngine*, QJSEngine*) { return new QMouseCursorHelper; });
}

void initAnimatedSpriteResources()
{
    initSpriteTrees();
}

} // namespace kv::quick
