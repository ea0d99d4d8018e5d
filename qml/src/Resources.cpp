/*
 * Registers the editor's resource collections with Qt, each through a global function, since
 * `Q_INIT_RESOURCE` cannot be used inside a namespace.
 */
#include <product/Resources.h>

#include <QtGlobal>

int initAudioComponentsCommonResources()
{
    Q_INIT_RESOURCE(AudioComponentsCommon);
    return 1;
}

int initProductResources1()
{
    Q_INIT_RESOURCE(Product1);
    return 1;
}

int initDisplayShaderResources()
{
    Q_INIT_RESOURCE(DisplayShader);
    return 1;
}

int initProductResources2()
{
    Q_INIT_RESOURCE(Product2);
    return 1;
}

int initProductResources3()
{
    Q_INIT_RESOURCE(Product3);
    return 1;
}

int initProductResources4()
{
    Q_INIT_RESOURCE(Product4);
    return 1;
}

void initEditorResources()
{
    initAudioComponentsCommonResources();
    initProductResources1();
    initDisplayShaderResources();
    initProductResources2();
    initProductResources3();
    initProductResources4();
    // Needs no wrapper: this is the name that rcc gives the initialiser of a collection called
    // FXFCommon.
    qInitResources_FXFCommon();
}
