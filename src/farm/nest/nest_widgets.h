#pragma once
// Small widget helpers shared by the nest's rules and display files.
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"

namespace cw::nest_widgets {

inline void SetActive(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get())
        if (g->activeSelf() != on) g->SetActive(on);
}

template <class T>
void SetActiveOf(const Handle<T>& c, bool on) {
    if (T* t = c.get())
        if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

inline void SetFill(const Handle<Image>& img, float v) {
    if (Image* i = img.get()) i->SetFillAmount(v);
}

}  // namespace cw::nest_widgets
