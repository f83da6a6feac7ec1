// The play view's screen, its nest objects, and the hooks through which the nests, the
// controller and the eggs reach it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/money/counting_money_value_label.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "farm/chick/colored_sprite_behaviour.h"
#include "farm/eggs/egg_pile.h"
#include "farm/eggs/egg_pool.h"
#include "farm/eggs/egg_templates.h"
#include "farm/eggs/phys_egg_behaviour.h"
#include "farm/nest/item_slot_behaviour.h"
#include "farm/play_view/goal_tooltip_widget.h"
#include "farm/play_view/play_view.h"
#include "farm/play_view/sell_all_button_behaviour.h"
#include "farm/play_view/slot_grid.h"
#include "farm/play_view/world_anchor.h"
#include "farm/shop/nest_sprite_behaviour.h"
#include "farm/shop/nest_upgrades_multiplier_button.h"
#include "farm/slots/farm_services.h"
#include "ui/dialog_kit.h"
#include "ui/views/view_catalogue.h"

namespace cw {

namespace {

// Canvas units of the play view are pixels of the 540 x 960 reference screen; the world
// camera shows 16 units from top to bottom, so one world unit is 60 of them.
constexpr float kUnit = 60.f;
// Grid columns run left to right and rows top to bottom, three world units apart both ways. Slot i
// takes kNestX[i % 3] and kNestY[i / 3], so slot 5 stands at (3, 0.3), which is (180, 18) on the
// canvas.
constexpr float kNestX[3] = {-3.f, 0.f, 3.f};
constexpr float kNestY[3] = {3.3f, 0.3f, -2.7f};

// Keeps a bar's frame shown exactly while its fill is (and, when asked, only while the
// fill has something to show).
class BarFrame : public Component {
public:
    // The fill is the image the nest switches on and off; back is the visible track around it.
    // Both are handles, so a bar that is being torn down makes LateUpdate return early.
    Handle<Image> fill;
    Handle<GameObject> back;
    bool hideWhileEmpty = false;
    void LateUpdate() override {
        Image* f = fill.get();
        GameObject* b = back.get();
        if (!f || !b) return;
        // The fill's own flag is read with activeSelf because the fill lies inside the back:
        // judged by the whole hierarchy, a hidden back would make its fill count as hidden too,
        // and the bar could never return. With hideWhileEmpty a fill of 0.005 hides the frame and
        // 0.02 shows it.
        const bool show = f->gameObject().activeSelf() && (!hideWhileEmpty || f->fillAmount > 0.01f);
        // SetActive is called on a change of state, not on every frame.
        if (b->activeSelf() != show) b->SetActive(show);
    }
};

// Shows the same picture as another image (the nest's thumbnail on its upgrade card).
class SpriteMirror : public Component {
public:
    Handle<Image> source;
    // Polling late in the frame lets the copy pick up a sprite changed during that frame's
    // updates, without the nest having to know about its thumbnail.
    void LateUpdate() override {
        Image* from = source.get();
        Image* to = GetComponent<Image>();
        if (from && to && to->sprite != from->sprite) to->sprite = from->sprite;
    }
};

// The dialog kit's pieces, taking the parent by pointer as the builders below hold it.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    return ui::Place(*o, anchor, pos, size, pivot);
}

// The colour is written over whatever the kit's image started with, so a picture without a tint
// argument is reset to plain white.
Image* AddImage(GameObject* o, const std::string& sprite, Color c = Color::White()) {
    Image* img = ui::AddImage(*o, sprite);
    img->color = c;
    return img;
}

// A one-line label filling its parent at a fixed size (the floor's labels never shrink).
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
               TextAlignment align = TextAlignment::Center) {
    // The kit's label comes first and its sizing and wrapping are switched off afterwards. A
    // caller that wants a shrinking label has to turn enableAutoSizing on again, as the star and
    // replace labels do.
    Text* t = ui::Label(*parent, name, text, size, color, align);
    t->enableAutoSizing = false;
    t->wordWrap = false;
    return t;
}

// A bar the nest switches on and off: the nest holds the fill, and the frame's back (a
// light track with a dark rim, holding the fill) follows it. An icon, when given, sits at the left end.
Image* AddBar(GameObject* parent, const char* name, Vec2 pos, Vec2 size, Color fill,
              const std::string& icon = "", bool hideWhileEmpty = false) {
    GameObject* frame = CreateObject(name, parent);
    Place(frame, {0.5f, 0.5f}, pos, size);
    // The follower sits on the outer frame, which it never switches off. Placed on the back it
    // would stop updating once it had hidden itself.
    auto* bf = frame->AddComponent<BarFrame>();
    bf->hideWhileEmpty = hideWhileEmpty;
    GameObject* back = CreateObject("Back", frame);
    EnsureRect(*back)->Stretch();
    AddImage(back, "nest_bar_back")->raycastTarget = false;
    // The fill lives inside the back, so a hidden back takes it along.
    GameObject* bar = CreateObject("Fill", back);
    // The rim is a fifth of the bar's height, rounded, and at least 2. A bar 16 high gets 3 and
    // keeps a fill 10 high; one 10 high gets 2 and keeps 6.
    const float inset = std::max(2.f, std::round(size.y * 0.2f));
    EnsureRect(*bar)->Stretch({inset, inset}, {-inset, -inset});
    Image* img = AddImage(bar, "nest_bar_fill", fill);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // The bar starts empty, so with hideWhileEmpty its back goes away at the first LateUpdate and
    // stays away until progress passes 0.01.
    img->fillAmount = 0;
    img->raycastTarget = false;
    if (!icon.empty()) {
        GameObject* ic = CreateObject("Icon", back);
        // The icon is larger than the bar and hangs over its left end: for a bar 16 high it is 26
        // square, with its centre 9.1 units left of the edge.
        const float s = size.y + 10;
        Place(ic, {0, 0.5f}, {-s * 0.35f, 0}, {s, s});
        Image* icImg = AddImage(ic, icon);
        icImg->preserveAspect = true;
        icImg->raycastTarget = false;
    }
    bf->fill = img;
    bf->back = back;
    return img;
}

// Makes a button whose background is a sliced image, so its corners keep their shape at different
// sizes. An empty text makes no label at all, which leaves the caller free to add its own
// children.
Button* AddButton(GameObject* parent, const char* name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                  Vec2 size, const std::string& text, float fontSize) {
    GameObject* o = CreateObject(name, parent);
    Place(o, anchor, pos, size);
    Image* img = AddImage(o, sprite);
    img->type = Image::Type::Sliced;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    // The label gives up its raycast so that the finger meets the button's own image.
    if (!text.empty()) AddLabel(o, "Label", text, fontSize, Color::White())->raycastTarget = false;
    return b;
}

// Builds one nest under the given root and hands each part to the ItemSlotBehaviour on it. The
// parts that depend on the nest's state start hidden or empty, and the behaviour fills them in
// later.
void BuildItemSlot(GameObject& root) {
    auto* rt = EnsureRect(root);
    rt->Stretch();
    // The whole nest, chicken included, takes the finger.
    Image* tapArea = AddImage(&root, "", Color::Clear());
    // The image is drawn in a clear colour and serves purely as the touch surface. The pictures
    // above it turn their own raycastTarget off so that they don't take the tap away.
    tapArea->raycastTarget = true;
    auto* nest = root.AddComponent<ItemSlotBehaviour>();

    // The nest's visible parts hang under this object, not under the root. SlotGrid::SetShown
    // switches it off to hide the nest while the root and its behaviour stay active and keep
    // running.
    GameObject* parent = CreateObject("SlotParent", &root);
    EnsureRect(*parent)->Stretch();
    nest->slotParent = parent;
    nest->slotParentCanvasGroup = parent->AddComponent<CanvasGroup>();

    GameObject* items = CreateObject("ItemContainer", parent);
    Place(items, {0.5f, 0.5f}, {0, 22}, {110, 110});
    // The chicken is a world sprite, so its container needs a world position that matches its
    // place on the canvas; the anchor renews it each frame.
    items->AddComponent<WorldAnchor>();
    nest->itemContainer = items;

    GameObject* nestPic = CreateObject("Nest", parent);
    Place(nestPic, {0.5f, 0.5f}, {0, -42}, {150, 78});
    Image* nestImg = AddImage(nestPic, "nest_0");
    nestImg->preserveAspect = true;
    nestImg->raycastTarget = false;
    // The nest picture has its own behaviour, which OnBuyUpgradePressed calls to change the sprite
    // when the star level goes up.
    auto* ns = nestPic->AddComponent<NestSpriteBehaviour>();
    ns->nestImage = nestImg;
    nest->nestBehaviour = ns;

    // Under the nest: the lay bar with its egg (the hatching bar takes the same place while
    // the chicken is still in its egg), and the stress bar below, shown once stress builds.
    nest->hatchBar = AddBar(parent, "HatchBar", {6, -84}, {92, 16}, {0.45f, 0.85f, 0.3f, 1}, "egg");
    // The last argument is hideWhileEmpty, so this bar vanishes, track and all, while its fill is
    // at or below 0.01. The other bars show an empty track instead.
    nest->stressBar = AddBar(parent, "StressBar", {6, -100}, {80, 10}, {0.93f, 0.33f, 0.24f, 1}, "", true);
    nest->eggStateBar =
        AddBar(parent, "EggStateBar", {6, -84}, {92, 16}, {1, 0.78f, 0.25f, 1}, "chicken_egg");

    // An empty nest: a bright round "+" in the straw. The nest around it is dimmed while it
    // is empty; the button keeps its full colour.
    Button* plus = AddButton(parent, "PlusButton", "button_green", {0.5f, 0.5f}, {0, -10}, {72, 72}, "", 0);
    auto* plusGroup = plus->gameObject().AddComponent<CanvasGroup>();
    plusGroup->ignoreParentGroups = true;
    GameObject* plusSign = CreateObject("Plus", &plus->gameObject());
    Place(plusSign, {0.5f, 0.5f}, {0, 4}, {38, 38});
    AddImage(plusSign, "icon_plus")->raycastTarget = false;
    // The listener holds a handle and not a bare pointer, so a press that arrives after the nest
    // is gone does nothing. The other buttons of the nest do the same.
    plus->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnPlusButtonPressed();
    });
    plus->gameObject().SetActive(false);
    nest->plusButton = plus;

    // The upgrade card shown in the upgrades view, over the whole nest: the nest's picture
    // and stars on top, the milestone progress with the egg it unlocks, and the upgrade
    // button with its price.
    GameObject* up = CreateObject("UpgradeControls", parent);
    // The card is 156 by 176, just inside the 160 by 180 container that BuildGrid makes for a
    // nest, so neighbouring cards don't overlap.
    Place(up, {0.5f, 0.5f}, {0, 0}, {156, 176});
    AddImage(up, "nest_card")->raycastTarget = false;
    nest->upgradeControls = up;
    GameObject* thumb = CreateObject("NestThumb", up);
    Place(thumb, {0.5f, 1}, {-50, -27}, {40, 40});
    Image* thumbImg = AddImage(thumb, "nest_0");
    thumbImg->preserveAspect = true;
    thumbImg->raycastTarget = false;
    // The thumbnail follows the nest's own image, so a new nest sprite after a star upgrade shows
    // up on the card without further calls.
    thumb->AddComponent<SpriteMirror>()->source = nestImg;
    // The header strip: the nest, its stars and its level.
    GameObject* stars = CreateObject("Stars", up);
    Place(stars, {0.5f, 1}, {-2, -27}, {52, 26});
    Text* starText = AddLabel(stars, "StarText", "", 20, {1, 0.85f, 0.2f, 1}, TextAlignment::Left);
    // AddLabel has just switched auto sizing off. It goes back on here so that a longer row of
    // stars shrinks, down to size 8, to fit the 52 units it has.
    starText->enableAutoSizing = true;
    starText->fontSizeMin = 8;
    starText->fontSizeMax = 20;
    nest->starView = starText;
    const Color ink{0.33f, 0.2f, 0.1f, 1};
    GameObject* levelNumber = CreateObject("HeaderLevel", up);
    Place(levelNumber, {0.5f, 1}, {32, -27}, {72, 24});
    AddLabel(levelNumber, "Text", "", 16, ink)->raycastTarget = false;
    // What a level gives, over the button.
    GameObject* gives = CreateObject("LevelGives", up);
    Place(gives, {0.5f, 0.5f}, {0, -13}, {146, 26});
    // This calls the kit directly and not AddLabel, so the two-line text keeps the kit's own
    // sizing and wrapping.
    Text* givesText = ui::Label(*gives, "Text", "Each level: calmer hens,\nmore golden eggs", 11, ink);
    givesText->raycastTarget = false;
    GameObject* lvlPanel = CreateObject("LevelPanel", up);
    Place(lvlPanel, {0.5f, 0.5f}, {-14, 30}, {104, 22});
    nest->upgradeLevelPanel = lvlPanel;
    nest->upgradeLevelLabel = AddLabel(lvlPanel, "Level", "", 18, ink);
    nest->upgradeBar = AddBar(up, "UpgradeBar", {-14, 10}, {104, 16}, {0.35f, 0.72f, 1, 1});
    GameObject* nextEgg = CreateObject("NextEgg", up);
    Place(nextEgg, {0.5f, 0.5f}, {54, 18}, {30, 36});
    Image* nextEggImg = AddImage(nextEgg, "chicken_egg");
    nextEggImg->preserveAspect = true;
    nextEggImg->raycastTarget = false;
    nest->nextEggImage = nextEggImg;
    Button* upBtn = AddButton(up, "UpgradeButton", "button_orange", {0.5f, 0}, {0, 36}, {136, 52}, "", 0);
    // The same button can serve two purchases: OnBuyUpgradePressed passes the press on to
    // OnReplaceChickenPressed while showingBuyNewChickenButton is set.
    upBtn->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnBuyUpgradePressed();
    });
    nest->upgradeButton = upBtn;
    GameObject* pricePanel = CreateObject("PricePanel", &upBtn->gameObject());
    // The insets leave the price 116 by 40 units of the 136 by 52 button, shifted slightly
    // upwards.
    EnsureRect(*pricePanel)->Stretch({10, 8}, {-10, -4});
    nest->priceLabelPanel = pricePanel;
    Text* price = AddLabel(pricePanel, "Price", "", 22, Color::White());
    price->fontSizeMin = 12;
    price->fontSizeMax = 24;
    price->raycastTarget = false;
    nest->upgradePriceLabel = price;
    // The better chicken this nest's stars allow, over the upgrade button.
    GameObject* replace = CreateObject("ReplaceChicken", up);
    // Anchor, position and size equal those of the upgrade button, so this one covers it exactly
    // when shown. Move or resize the two together, or the lower button will peep out.
    Place(replace, {0.5f, 0}, {0, 36}, {136, 52});
    Image* replaceImg = AddImage(replace, "button_blue");
    replaceImg->type = Image::Type::Sliced;
    auto* replaceBtn = replace->AddComponent<Button>();
    replaceBtn->targetGraphic = replaceImg;
    replaceBtn->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnReplaceChickenPressed();
    });
    nest->replaceChickenPanel = replace;
    GameObject* replaceEgg = CreateObject("Egg", replace);
    Place(replaceEgg, {0, 0.5f}, {24, 3}, {26, 32});
    Image* replaceEggImg = AddImage(replaceEgg, "chicken_egg");
    replaceEggImg->preserveAspect = true;
    replaceEggImg->raycastTarget = false;
    Text* replaceLabel = AddLabel(replace, "Price", "", 20, Color::White());
    // The text begins 40 units in because the egg takes the left end: centred at 24 and 26 wide,
    // it reaches from 11 to 37.
    EnsureRect(replaceLabel->gameObject())->Stretch({40, 8}, {-8, -4});
    replaceLabel->enableAutoSizing = true;
    replaceLabel->fontSizeMin = 12;
    replaceLabel->fontSizeMax = 22;
    nest->replaceChickenPriceLabel = replaceLabel;
    replace->SetActive(false);
    // The card stays hidden until the upgrades view asks for it. The replace button inside it has
    // its own flag and has to be shown separately.
    up->SetActive(false);
    nest->physEggPrefab = EggTemplates::PhysEgg();
}

// One room's grid: nine containers over the world spots of the nests.
SlotGrid* BuildGrid(GameObject* parent, int room) {
    // Makes the containers but no nests. The nests come later, when slots are created for the
    // room, and SlotGrid remembers them by the same index.
    GameObject* g = CreateObject(Str("SlotGrid", room), parent);
    EnsureRect(*g)->Stretch();
    auto* grid = g->AddComponent<SlotGrid>();
    grid->roomIndex = room;
    for (int i = 0; i < 9; ++i) {
        GameObject* c = CreateObject(Str("Slot", i), g);
        // Slot 7, for example, takes column 1 and row 2, so its centre is at (0, -162). With
        // columns 180 apart and containers 160 wide there are 20 units between neighbours, while
        // the rows touch.
        Place(c, {0.5f, 0.5f}, {kNestX[i % 3] * kUnit, kNestY[i / 3] * kUnit}, {160, 180});
        // Just one container in the whole view carries this tag: the middle one of room 0.
        if (room == 0 && i == 4) c->tag = "TutorialSlotTarget";
        // The order of insertion is the slot index, which ClearContainer later uses to find the
        // container.
        grid->slotContainers.emplace_back(c);
    }
    return grid;
}

// Builds the whole screen once and stores its parts in the PlayView. Within a parent, later
// children lie over earlier ones, so the order of the blocks matters: grids at the bottom, then
// the buttons, the locked room's cover, and the tooltip on top.
void BuildPlayView(GameObject& root) {
    auto* view = root.AddComponent<PlayView>();
    GameObject* panel = CreateObject("Panel", &root);
    EnsureRect(*panel)->Stretch();
    view->panel = panel;
    GameObject* grids = CreateObject("Grids", panel);
    EnsureRect(*grids)->Stretch();
    // The seven grids fill the same area, one over the other, and their position in the list
    // equals their roomIndex.
    for (int r = 0; r < 7; ++r) view->slotGrids.emplace_back(BuildGrid(grids, r));

    // The sell button, with the pile's value.
    Button* sell = AddButton(panel, "SellAllButton", "button_green", {0.5f, 0}, {0, 62}, {230, 78}, "", 26);
    sell->gameObject().tag = SellAllButtonBehaviour::TAG;
    GameObject* glow = CreateObject("Glow", &sell->gameObject());
    // Negative insets push the glow 7 units past the button on each side, making it 244 by 92
    // around a button of 230 by 78.
    EnsureRect(*glow)->Stretch({-7, -7}, {7, 7});
    Image* glowImg = AddImage(glow, "button_orange", {1, 0.95f, 0.45f, 0.55f});
    glowImg->type = Image::Type::Sliced;
    glowImg->raycastTarget = false;
    // As first sibling the glow is drawn before the caption and the value, so it can't cover them.
    // SellAllButtonBehaviour switches it on once the pile is worth something.
    glow->SetAsFirstSibling();
    glow->SetActive(false);
    GameObject* sellCaption = CreateObject("Caption", &sell->gameObject());
    Place(sellCaption, {0.5f, 1}, {0, -20}, {220, 30});
    AddLabel(sellCaption, "Text", "SELL EGGS", 22, Color::White())->raycastTarget = false;
    GameObject* sellValue = CreateObject("Value", &sell->gameObject());
    Place(sellValue, {0.5f, 0}, {0, 24}, {220, 34});
    Text* valueText = AddLabel(sellValue, "Text", "", 26, {1, 0.97f, 0.75f, 1});
    // The counter writes into the text made above; SellAllButtonBehaviour gives it amounts and
    // does not touch the text itself.
    auto* counter = sellValue->AddComponent<CountingMoneyValueLabel>();
    counter->textComponent = valueText;
    auto* sab = sell->gameObject().AddComponent<SellAllButtonBehaviour>();
    sab->totalValueLabel = counter;
    sab->button = sell;
    sab->glow = glow;
    sab->buttonGraphic = sell->GetComponent<Image>();
    // The press goes to the behaviour, which hands it on to PlayView::OnCollectPilePressed.
    sell->onClick.AddListener([h = Handle<SellAllButtonBehaviour>(sab)] {
        if (SellAllButtonBehaviour* s = h.get()) s->OnSellAllPressed();
    });

    // The upgrades-view toggle.
    GameObject* tog = CreateObject("UpgradesToggle", panel);
    Place(tog, {1, 0}, {-62, 62}, {96, 78});
    Image* togImg = AddImage(tog, "button_blue");
    togImg->type = Image::Type::Sliced;
    auto* toggle = tog->AddComponent<Toggle>();
    toggle->targetGraphic = togImg;
    // The starting state is set without a notification, so building the screen can't open the
    // upgrades view.
    toggle->SetIsOnWithoutNotify(false);
    AddLabel(tog, "Label", "UP", 26, Color::White())->raycastTarget = false;
    // The toggle's own value is ignored and PlayView's flag is flipped instead. The view can also
    // be closed from elsewhere, as ShowPlayView does, and a press then still does the opposite of
    // what is on screen.
    toggle->onValueChanged.AddListener([](bool) {
        if (PlayView* v = PlayView::Instance) v->ToggleUpgradesView(!PlayView::upgradesViewVisible);
    });
    view->upgradesToggle = toggle;

    // How many levels one press of a nest's upgrade button buys; shown with the upgrade cards.
    Button* mult =
        AddButton(panel, "NestUpgradesMultiplierButton", "button_orange", {0, 0}, {62, 62}, {96, 78}, "", 0);
    auto* multBehaviour = mult->gameObject().AddComponent<NestUpgradesMultiplierButton>();
    multBehaviour->multiplierText = AddLabel(&mult->gameObject(), "Label", "1x", 28, Color::White());
    mult->onClick.AddListener([h = Handle<NestUpgradesMultiplierButton>(multBehaviour)] {
        if (NestUpgradesMultiplierButton* m = h.get()) m->UpgradeMultiplierButtonOnClick();
    });
    mult->gameObject().SetActive(false);
    view->nestUpgradesMultiplierButton = &mult->gameObject();

    // The locked room: a dark cover with the room's name and its two prices.
    GameObject* locked = CreateObject("LockedRoomOverlay", panel);
    // The cover leaves 150 units free at the bottom and 120 at the top. The sell button ends at
    // 101 units from the bottom edge, so it and its neighbours stay uncovered.
    EnsureRect(*locked)->Stretch({0, 150}, {0, -120});
    AddImage(locked, "white", {0.1f, 0.07f, 0.05f, 0.72f});
    view->lockedRoomOverlay = locked;
    GameObject* info = CreateObject("LockedRoomInfo", locked);
    Place(info, {0.5f, 0.5f}, {0, 40}, {420, 420});
    view->lockedRoomInfoContainer = info;
    GameObject* title = CreateObject("Title", info);
    Place(title, {0.5f, 1}, {0, -30}, {400, 60});
    view->lockedRoomTitle = AddLabel(title, "Text", "", 40, Color::White());
    GameObject* icon = CreateObject("Icon", info);
    Place(icon, {0.5f, 0.5f}, {0, 50}, {150, 150});
    Image* iconImg = AddImage(icon, "icon_star");
    iconImg->preserveAspect = true;
    view->lockedRoomIcon = iconImg;
    Button* soft = AddButton(info, "BuyRoomSoft", "button_green", {0.5f, 0}, {-100, 70}, {180, 70}, "", 22);
    // A button made with an empty text has no label of its own, so the line below creates one when
    // this search comes back empty.
    view->roomPriceLabelSoft = soft->GetComponentInChildren<Text>();
    if (!view->roomPriceLabelSoft)
        view->roomPriceLabelSoft = AddLabel(&soft->gameObject(), "Label", "", 22, Color::White());
    // The room buttons capture nothing and look the view up at the moment of the press; without a
    // PlayView the press is dropped.
    soft->onClick.AddListener([] {
        if (PlayView* v = PlayView::Instance) v->OnBuyRoomSoftPressed();
    });
    view->buyRoomButtonSoft = soft;
    Button* hard = AddButton(info, "BuyRoomHard", "button_blue", {0.5f, 0}, {100, 70}, {180, 70}, "", 22);
    view->roomPriceLabelHard = AddLabel(&hard->gameObject(), "Label", "", 22, Color::White());
    hard->onClick.AddListener([] {
        if (PlayView* v = PlayView::Instance) v->OnBuyRoomHardPressed();
    });
    view->buyRoomButtonHard = hard;
    locked->SetActive(false);

    // The goal tooltip.
    GameObject* tipRoot = CreateObject("GoalTooltip", panel);
    // The tooltip's root stays active so that its widget can run, while the bubble and the hand
    // are hidden separately at the end.
    EnsureRect(*tipRoot)->Stretch();
    auto* tip = tipRoot->AddComponent<GoalTooltipWidget>();
    GameObject* bubble = CreateObject("Bubble", tipRoot);
    Place(bubble, {0.5f, 1}, {0, -96}, {330, 46});
    Image* bubbleImg = AddImage(bubble, "panel");
    bubbleImg->type = Image::Type::Sliced;
    bubbleImg->raycastTarget = false;
    tip->bubble = bubble;
    tip->label = AddLabel(bubble, "Text", "", 22, {0.3f, 0.18f, 0.1f, 1});
    GameObject* hand = CreateObject("Hand", tipRoot);
    // The pivot is the picture's upper left corner, so moving the hand to a target puts that
    // corner on it and lets the rest hang below and to the right.
    Place(hand, {0.5f, 0.5f}, {0, 0}, {44, 44}, {0, 1});
    Image* handImg = AddImage(hand, "marker");
    handImg->raycastTarget = false;
    handImg->preserveAspect = true;
    tip->hand = handImg;
    bubble->SetActive(false);
    hand->SetActive(false);
    view->tooltip = tip;
}

}  // namespace

// The template is made on the first call and shared from then on. It stores the building function,
// not a finished nest.
const Template& PlayView::DefaultItemSlotPrefab() {
    static const Template t{"ItemSlot", [](GameObject& root) { BuildItemSlot(root); }};
    return t;
}

void PlayView::RegisterTemplate() {
    ViewCatalogue::Register<PlayView>([](GameObject& root) { BuildPlayView(root); });
}

// The base class wakes first, and then the view offers itself to the engine under two interfaces,
// so that nests and other callers can reach it without knowing PlayView. EngineDestroyed undoes
// the steps in reverse.
void PlayView::EngineAwake() {
    TopLevelView<PlayView>::EngineAwake();
    Engine::Current().ProvideService<FarmFloor>(*this);
    Engine::Current().ProvideService<NestHost>(*this);
}

void PlayView::EngineDestroyed() {
    // Both services are withdrawn before the base class shuts down, so they can't be looked up on
    // a view that is half gone.
    Engine::Current().WithdrawService<FarmFloor>(*this);
    Engine::Current().WithdrawService<NestHost>(*this);
    TopLevelView<PlayView>::EngineDestroyed();
}

// The upgrades view is closed first, even when the play view is already open, so the caller ends
// up on the plain floor.
void PlayView::ShowPlayView() {
    if (Instance && upgradesViewVisible) Instance->SetUpgradesViewVisible(false);
    if (!IsOpen()) Show();
}

// Gives the bare amount of the pile that belongs to one mission, without its currency. A value
// outside the listed cases yields 0.
float PlayView::MissionPileValue(MissionPile pile) const {
    switch (pile) {
        case MissionPile::ChickensGoBoom:
            return CalculateChickensGoBoomRoastsValue().amount;
        case MissionPile::ChickenHunt:
            return CalculateChickenHuntRoastsValue().amount;
        case MissionPile::Hyperactive:
            return GetNonChangingEggPileValue(false).amount;
    }
    return 0.f;
}

// Callers of this overload have a plain reference, while the other overload needs shared
// ownership. The slot is therefore looked up by address among the current room's slots; a copy
// with equal contents doesn't match and is refused with an error.
void PlayView::CreateItemSlot(ItemSlot& slot, int slotIndex) {
    GameSession* gc = GameSession::Current();
    if (!gc) return;
    std::shared_ptr<ItemSlot> shared;
    if (Room* r = gc->GetCurrentRoom())
        for (auto& sp : r->itemSlots)
            if (sp.get() == &slot) shared = sp;
    if (!shared) {
        Log::Error("PlayView.CreateItemSlot: the nest is not in the room on screen.");
        return;
    }
    CreateItemSlot(shared, slotIndex);
}

void PlayView::SpawnPhysEgg(const LaidEgg& egg) {
    EggPile::LayEgg(egg);
}
void PlayView::SpawnRoast(const RoastRequest& roast) {
    EggPile::SpawnRoast(roast);
}

// Names set on the view take precedence. Otherwise the list is nest_0 to nest_10, eleven names in
// rising order.
std::vector<std::string> PlayView::NestSprites() const {
    if (!nestSprites.empty()) return nestSprites;
    std::vector<std::string> sprites;
    for (int i = 0; i <= 10; ++i) sprites.push_back(Str("nest_", i));
    return sprites;
}

}  // namespace cw
