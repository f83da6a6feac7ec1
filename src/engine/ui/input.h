#pragma once
// Raw input as the front end delivers it, read by the event system and by game code.
//
// Every pointer is a finger: it exists from down to up and has an id (touch finger id;
// the desktop mouse is finger 0 while a button is held, and sends nothing while merely
// hovering). Positions are screen pixels, bottom-left origin.
//
// Calls made between frames belong to the next frame; the event system routes queued
// pointer input at the start of that frame's updates.
#include <vector>

#include "engine/math.h"

namespace cw {

struct Touch {
    int id = 0;
    Vec2 position;
};

struct PointerInput {
    enum Kind { Down, Move, Up, Scroll } kind;
    int id = 0;
    Vec2 position;
    Vec2 scrollDelta;
};

class Input {
public:
    static void PointerDown(int id, Vec2 screen);
    static void PointerMove(int id, Vec2 screen);
    static void PointerUp(int id, Vec2 screen);
    static void Scroll(Vec2 screen, Vec2 delta);
    // The device back key (Escape on desktop).
    static void PressBackKey();

    // True during the frame the back key went down in.
    static bool GetBackKeyDown();
    // Fingers held down now, in the order they went down.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // Where the last pointer was seen (screen centre before any input).
    static Vec2 lastPointerPosition();

    // Queued pointer input, taken by the event system.
    static std::vector<PointerInput> TakeQueued();
    // Forgets every finger, queued event and key press.
    static void Reset();
};

}  // namespace cw
