#pragma once

// The editor's compiled-in scenes, pictures, fonts and shaders. Each tree registers itself when the library is loaded
// and leaves when it is unloaded; these functions make sure of it whatever the order of static initialisation, and
// make the linker keep the tree. Calling one again changes nothing. Any thread; each returns 1.

int initAudioComponentsCommonResources();
int initProductResources1();
int initDisplayShaderResources();
int initProductResources2();
int initProductResources3();
int initProductResources4();
int qInitResources_FXFCommon();

/// Calls all of the above. The scene also needs what <quick/Registration.h> registers.
void initEditorResources();
