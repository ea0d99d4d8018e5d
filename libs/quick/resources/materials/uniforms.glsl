// src/Materials.cpp writes these members by their byte offsets.
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
#if !defined(fill_Flat) || defined(variant_opacity)
    float qt_Opacity;
#endif
#if defined(fill_Flat)
    vec4 color;
#elif defined(fill_Linear)
    // The columns of a mat2, which would reach OpenGL without its padding taken out.
    vec4 rotationColumn0;
    vec4 rotationColumn1;
    float scale;
    vec4 color;
    vec4 color2;
    float dither;
    vec2 pivotPoint;
#elif defined(fill_Radial)
    float innerRadius;
    float outerRadius;
    vec4 color;
    vec4 color2;
    float dither;
    vec2 pivotPoint;
#elif defined(fill_Conical)
    float angle;
    float curve;
    float numberOfCones;
    vec4 color;
    vec4 color2;
    float dither;
#endif
};
