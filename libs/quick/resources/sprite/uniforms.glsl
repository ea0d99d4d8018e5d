// OpenGL links the two stages only when both declare the whole block.
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float fracFramePosition;
    float rowIncrement;
    float columnIncrement;
    float currentRow;
    float currentColumn;
    float nextRow;
    float nextColumn;
};
