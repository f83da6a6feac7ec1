#pragma once
// The interface layer in one include.
//
// How the renderer reads the model each frame (after LateUpdate, when layout is fresh):
//   for (const DrawItem& d : BuildDrawList())       // back to front
//     if (d.visible && d.color.a > 0)               // skip hidden mask graphics
//       clip to d.clipRect when d.clipped;
//       Image: d.graphic->kind() == Graphic::Kind::Image -> static_cast<Image*>:
//              sprite name (empty: flat colour rectangle), type (Simple/Sliced/Filled),
//              FilledFraction() or the radial fill fields, preserveAspect;
//              draw d.worldRect in d.color, rotated by transform.localRotation about the
//              pivot, flipped where RectTransform::WorldScale() is negative.
//       Text:  static_cast<Text*>->RenderRuns(): text runs (font, fontPixels, colour,
//              bold/italic, left x and baseline y) and sprite runs (sprite name/index,
//              box x..x+width, boxBottom..boxBottom+height); multiply run alpha by nothing more —
//              group alpha is already in.
// Screen coordinates are pixels with a bottom-left origin (screen.h).
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
