#pragma once

class QWidget;

// Frames of tab panes and group boxes painted by the screen's own style in
// bands of a few rows: Qt's raster engine hands a fill of many spans (a
// frame's tall sides) to its thread pool, and for a frame the wake-up of the
// pool's threads costs far more than the fill. The pixels are the style's
// (a scroll bar is left alone: its slider is shaded from the clip).
namespace molduras {

// Gives every tab pane and group box under raiz (and raiz itself) the banded
// painting; a widget already given it is left as it is.
void pintaEmFaixas(QWidget* raiz);

} // namespace molduras
