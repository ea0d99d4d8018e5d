#pragma once

// Makes this library's elements known to QML. Call on the GUI thread, before a scene that uses them is loaded.

namespace kv::quick {

/// FlatMesh in the module KVQuick.Shapes 0.1, with the shaders of its materials.
void registerShapesQmlTypes();

/// The singleton MouseCursorHelper in the module KVQuick.Support 0.1.
void registerSupportQmlTypes();

/// KVAnimatedSprite, which a scene imports as the folder "qrc:/KVQuick/AnimatedSprite", with its shaders.
void initAnimatedSpriteResources();

} // namespace kv::quick
