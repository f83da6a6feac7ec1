/*
 * Sends taps, drags, key presses and synthetic events through the interface and checks which
 * object reacts. The tests lay out widgets as rectangles in screen pixels, with y growing upwards,
 * then queue input and run a frame to have it delivered. Counters and lists filled by listeners
 * record the outcome. What decides a tap is drawing order, canvases, groups and masks, and world
 * objects come after the interface.
 */
#include "ui_fixture.h"

namespace cw::test {
namespace {

class EventsTest : public UiTest {};

TEST_F(EventsTest, TapGoesToTopmostWidgetAndPlainGraphicsBlock) {
    int below = 0, above = 0;
    ButtonBox("Below", {0, 0, 200, 200}, &below);
    ButtonBox("Above", {100, 100, 200, 200}, &above);  // later sibling draws on top
    // The rectangles overlap from 100 to 200 on both axes, so this point lies in both, while (50,
    // 50) lies only in Below.
    Tap({150, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({50, 50});
    EXPECT_EQ(below, 1);

    // A plain image over the overlap takes the tap without acting.
    ImageBox("Cover", {120, 120, 50, 50});
    Tap({140, 140});
    EXPECT_EQ(above, 1);
    // ... unless it is not a raycast target.
    root->FindChild("Cover")->GetComponent<Image>()->raycastTarget = false;
    Tap({140, 140});
    EXPECT_EQ(above, 2);

    // Release elsewhere: no click.
    Input::PointerDown(0, {150, 150});
    Input::PointerUp(0, {400, 800});
    Frame();
    EXPECT_EQ(above, 2);
}

TEST_F(EventsTest, CanvasSortingOrderAndGroupsDecideWhoGetsTheTap) {
    int back = 0, front = 0;
    GameObject* overlay = CreateObject("Overlay");
    auto* c2 = overlay->AddComponent<Canvas>();
    c2->referenceResolution = {540, 960};
    // The default canvas must sort below 5 for this test; sorting order then outweighs the order
    // in which the buttons were built.
    c2->sortingOrder = 5;
    ButtonBox("Front", {0, 0, 300, 300}, &front, overlay);
    // Built later but on a canvas drawn earlier: stays below.
    ButtonBox("Back", {0, 0, 300, 300}, &back);
    Tap({10, 10});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    auto* group = overlay->AddComponent<CanvasGroup>();
    // The two flags differ in what happens underneath. Without blocksRaycasts the tap goes on to
    // Back; without interactable it is still caught by Front and lost.
    group->blocksRaycasts = false;  // lets taps through to what is below
    Tap({10, 10});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);

    group->blocksRaycasts = true;
    group->interactable = false;  // takes the tap but does nothing
    Tap({10, 10});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(EventsTest, BlockingLayerWithAHolePassesOnlyTheHole) {
    int hits = 0;
    Button* target = ButtonBox("Target", {200, 400, 100, 100}, &hits);
    (void)target;
    // Four panels around the hole (200..300 x 400..500) block everything else.
    GameObject* layer = Box("BlockTapsLayer", {0, 0, 540, 960});
    ImageBox("Left", {0, 0, 200, 960}, layer);
    ImageBox("Right", {300, 0, 240, 960}, layer);
    ImageBox("Bottom", {200, 0, 100, 400}, layer);
    ImageBox("Top", {200, 500, 100, 460}, layer);
    Tap({250, 450});
    EXPECT_EQ(hits, 1);
    Tap({250, 390});  // on the target? no: below the hole, on a panel
    // Inside Left, which spans x from 0 to 200, and level with the hole.
    Tap({190, 450});
    EXPECT_EQ(hits, 1);
}

TEST_F(EventsTest, MaskClipsHitsToItsRectangle) {
    int hits = 0;
    GameObject* view = ImageBox("Viewport", {0, 0, 100, 100});
    // Hiding the graphic must not turn off the clipping: the viewport stays in the draw list as an
    // invisible entry.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    // Spans y from 50 to 150 while the mask ends at 100. The tap at y = 120 is on the row but
    // outside the mask; the one at 80 is inside both.
    ButtonBox("Row", {0, 50, 100, 100}, &hits, view);  // half outside the mask
    Tap({50, 120});
    EXPECT_EQ(hits, 0);
    Tap({50, 80});
    EXPECT_EQ(hits, 1);
    auto list = BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].visible);  // hidden mask graphic
    EXPECT_TRUE(list[1].clipped);
    // The row carries the mask's rectangle and not its own.
    EXPECT_EQ(list[1].clipRect, (Rect{0, 0, 100, 100}));
}

TEST_F(EventsTest, SyntheticClickOnDisabledButtonDoesNothing) {
    int clicks = 0;
    Button* b = ButtonBox("Buy", {0, 0, 100, 100}, &clicks);
    // Delivered directly to the object, without a position or a frame, and returns true when the
    // click was accepted.
    EXPECT_TRUE(ExecuteEvents::PointerClick(&b->gameObject()));
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(false);
    ExecuteEvents::PointerClick(&b->gameObject());
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(true);
    // The button is interactable again, so only the group is left to block the click.
    auto* g = b->gameObject().AddComponent<CanvasGroup>();
    g->interactable = false;
    ExecuteEvents::PointerClick(&b->gameObject());
    EXPECT_EQ(clicks, 1);
    g->interactable = true;
    b->gameObject().SetActive(false);
    // On an inactive object the call reports false as well as doing nothing.
    EXPECT_FALSE(ExecuteEvents::PointerClick(&b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ButtonPressedStateAndTint) {
    int clicks = 0;
    Button* b = ButtonBox("B", {0, 0, 100, 100}, &clicks);
    Input::PointerDown(0, {50, 50});
    Frame();
    EXPECT_TRUE(b->isPressed());
    // The tint is applied to the button's own image, so the pressed look is checked there.
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->pressedColor);
    Input::PointerMove(0, {300, 300});  // slid off: no longer pressed-looking
    Frame();
    EXPECT_FALSE(b->isPressed());
    Input::PointerUp(0, {300, 300});
    Frame();
    // The finger came up outside the button, so the press that began on it gives no click.
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(false);
    // No frame is run after SetInteractable, so the disabled tint must be applied at once.
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->disabledColor);
}

TEST_F(EventsTest, ToggleFromCodeDoesNotFire) {
    GameObject* o = ImageBox("Sound", {0, 0, 100, 100});
    auto* t = o->AddComponent<Toggle>();
    GameObject* check = ImageBox("Check", {0, 0, 100, 100}, o);
    // The check mark covers the whole toggle and is drawn above it; as a raycast target it would
    // come between the tap and the toggle.
    check->GetComponent<Image>()->raycastTarget = false;
    t->graphic = check->GetComponent<Image>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // Changes the state and hides the check mark without calling the listener.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic->enabled());
    EXPECT_TRUE(seen.empty());
    Tap({50, 50});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(seen, std::vector<bool>{true});
    // Unlike SetIsOnWithoutNotify, this call from code does reach the listener, which is why false
    // is added to the list.
    t->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(EventsTest, FingersEnterAndExitLikeTaps) {
    // A nest-like object: finger down = enter, finger up = exit; one pointer per finger.
    std::vector<std::string> log;
    // The listeners keep the log by reference, so it must outlive them, and take a copy of the
    // name, which may be a temporary in the call. Entries read as name, + for enter or - for exit,
    // then the pointer id.
    auto track = [&](GameObject* o, const std::string& name) {
        auto* trig = o->AddComponent<EventTrigger>();
        trig->AddListener(EventTriggerType::PointerEnter, [&log, name](PointerEventData& e) {
            log.push_back(name + "+" + std::to_string(e.pointerId));
        });
        trig->AddListener(EventTriggerType::PointerExit, [&log, name](PointerEventData& e) {
            log.push_back(name + "-" + std::to_string(e.pointerId));
        });
    };
    GameObject* a = ImageBox("A", {0, 0, 100, 100});
    GameObject* b = ImageBox("B", {200, 0, 100, 100});
    track(a, "A");
    track(b, "B");
    Input::PointerDown(0, {50, 50});
    Input::PointerDown(1, {250, 50});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A+0", "B+1"}));
    EXPECT_EQ(Input::touchCount(), 2);
    Input::PointerMove(0, {250, 60});  // slides onto B
    Input::PointerUp(1, {250, 50});
    Frame();
    // Finger 0 leaves A and enters B before finger 1 lifts, in the order the input was queued.
    // Both fingers are on B for a moment, and each still gets its own exit.
    EXPECT_EQ(log, (std::vector<std::string>{"A+0", "B+1", "A-0", "B+0", "B-1"}));
    Input::PointerUp(0, {250, 60});
    Frame();
    EXPECT_EQ(log.back(), "B-0");
    EXPECT_EQ(Input::touchCount(), 0);

    // The tutorial forwards a tap to a chicken as enter then exit.
    log.clear();
    ExecuteEvents::PointerEnter(a);
    ExecuteEvents::PointerExit(a);
    // Synthetic events without a finger carry pointer id -1, so "A+" followed by "-1" gives
    // "A+-1".
    EXPECT_EQ(log, (std::vector<std::string>{"A+-1", "A--1"}));
}

TEST_F(EventsTest, WorldObjectsTakePointersUnderTheInterface) {
    int worldTaps = 0, uiTaps = 0;
    GameObject* nest = CreateObject("Nest");
    nest->transform.localPosition = {1, -2, 0};
    auto* target = nest->AddComponent<WorldPointerTarget>();
    target->size = {2, 2};
    nest->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerEnter,
                                                    [&](PointerEventData&) { ++worldTaps; });
    Vec2 onScreen = WorldView::Get().WorldToScreen(nest->position());
    // One unit right of the centre is 270 + 96 = 366, and two units down is 480 - 192 = 288.
    EXPECT_FLOAT_EQ(onScreen.x, 270 + 96);  // 96 px per unit on a 960 px high screen
    EXPECT_FLOAT_EQ(onScreen.y, 480 - 192);
    Tap(onScreen);
    EXPECT_EQ(worldTaps, 1);
    // The target is 2 units wide, so it reaches 96 px to either side of its centre; 100 px is just
    // outside.
    Tap(onScreen + Vec2{100, 0});  // beyond its rectangle
    EXPECT_EQ(worldTaps, 1);
    // An interface button over it wins.
    ButtonBox("Menu", {onScreen.x - 10, onScreen.y - 10, 20, 20}, &uiTaps);
    Tap(onScreen);
    EXPECT_EQ(uiTaps, 1);
    EXPECT_EQ(worldTaps, 1);
}

TEST_F(EventsTest, BackKeyCountsInTheNextFrameOnly) {
    int backs = 0;
    // Ensure gives an event system to listen on, whether or not one has been set up yet.
    EventSystem::Ensure()->onBackKey.AddListener([&] { ++backs; });
    EXPECT_FALSE(Input::GetBackKeyDown());
    Input::PressBackKey();
    Frame();
    EXPECT_EQ(backs, 1);
    // The second frame has no new press, so the count must stay at 1.
    Frame();
    EXPECT_EQ(backs, 1);
}

TEST_F(EventsTest, SliderFollowsTheFinger) {
    GameObject* track = ImageBox("Volume", {100, 100, 200, 40});
    auto* s = track->AddComponent<Slider>();
    GameObject* fill = CreateObject("Fill", track);
    // The fill needs its RectTransform before it can be handed to the slider, which moves its
    // right anchor to show the value.
    EnsureRect(*fill)->Stretch();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    // Starts outside the slider's range of 0 to 10, so it cannot be mistaken for a reported value.
    float last = -1;
    s->onValueChanged.AddListener([&](float v) { last = v; });
    // The track runs from x = 100 to 300, so 150 is a quarter of the way: 2.5, which must round up
    // to 3.
    Input::PointerDown(0, {150, 120});
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 3);  // 0.25 of the way, rounded
    Input::PointerMove(0, {290, 120});
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 10);  // 9.5 rounds to 10
    EXPECT_FLOAT_EQ(last, s->value());
    Input::PointerUp(0, {290, 120});
    Frame();
    // At the value 10 the normalized value is 1, so the fill's anchor reaches the right end of the
    // track.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, s->normalizedValue());
    s->SetValueWithoutNotify(5);
    // The value was set to 5 silently, so the last one reported is still 10.
    EXPECT_FLOAT_EQ(last, 10);
}

}  // namespace
}  // namespace cw::test
