#pragma once

class QWidget;

// Frames of tab panes and group boxes, line edits' panels and scroll bars
// painted once by the screen's own style and copied afterwards: a screen
// opened again shows the same frames, and a copy costs a fraction of the
// drawing (Qt's raster engine also hands a fill of many spans, a frame's tall
// sides, to its thread pool, whose wake-up costs far more than the fill).
// The pixels are the style's; where a copy could not give them (a scaled
// painter, a painter at partial opacity) the style paints, a tall frame in
// bands of a few rows.
namespace molduras {

// Gives every tab pane, group box, scroll bar and line edit under raiz (and
// raiz itself) that painting; a widget already given it, or with a style
// sheet of its own, is left as it is.
void pintaDeMemoria(QWidget* raiz);

} // namespace molduras
