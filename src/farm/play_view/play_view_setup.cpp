// The play view's screen, its nest objects, and the hooks through which the nests, the
// controller and the eggs reach it.
#include <memory>

#include "core/money/counting_money_value_label.h"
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
#include "farm/play_view/play_view_seams.h"
#include "farm/play_view/sell_all_button_behaviour.h"
#include "farm/play_view/slot_grid.h"
#include "farm/play_view/world_anchor.h"
#include "farm/shop/nest_sprite_behaviour.h"
#include "farm/slots/farm_seams.h"
#include "session/game_controller.h"
#include "ui/views/view_catalogue.h"

namespace cw {

namespace {

// Canvas units of the play view are pixels of the 540 x 960 reference screen; the world
// camera shows 16 units from top to bottom, so one world unit is 60 of them.
constexpr float kUnit = 60.f;
constexpr float kNestX[3] = {-3.f, 0.f, 3.f};
constexpr float kNestY[3] = {2.9f, -0.2f, -3.3f};

// Keeps a bar's frame shown exactly while its fill is.
class BarFrame : public Component {
public:
    Handle<Image> fill;
    Handle<GameObject> back;
    void LateUpdate() override {
        Image* f = fill.get();
        GameObject* b = back.get();
        if (f && b && b->activeSelf() != f->gameObject().activeSelf()) b->SetActive(f->gameObject().activeSelf());
    }
};

RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = EnsureRect(*o);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(GameObject* o, const std::string& sprite, Color c = Color::White()) {
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    return img;
}

Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
               TextAlignment align = TextAlignment::Center) {
    GameObject* o = CreateObject(name, parent);
    EnsureRect(*o)->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->wordWrap = false;
    return t;
}

// A bar the nest switches on and off as a whole: its frame is the object the nest holds,
// the fill sits inside it.
Image* AddBar(GameObject* parent, const char* name, Vec2 pos, Color fill) {
    GameObject* frame = CreateObject(name, parent);
    Place(frame, {0.5f, 0.5f}, pos, {96, 14});
    frame->AddComponent<BarFrame>();
    GameObject* back = CreateObject("Back", frame);
    EnsureRect(*back)->Stretch();
    AddImage(back, "bar_back")->raycastTarget = false;
    GameObject* bar = CreateObject("Fill", frame);
    EnsureRect(*bar)->Stretch({2, 2}, {-2, -2});
    Image* img = AddImage(bar, "bar_fill", fill);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0;
    img->raycastTarget = false;
    frame->GetComponent<BarFrame>()->fill = img;
    frame->GetComponent<BarFrame>()->back = back;
    return img;
}

Button* AddButton(GameObject* parent, const char* name, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                  const std::string& text, float fontSize) {
    GameObject* o = CreateObject(name, parent);
    Place(o, anchor, pos, size);
    Image* img = AddImage(o, sprite);
    img->type = Image::Type::Sliced;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    if (!text.empty()) AddLabel(o, "Label", text, fontSize, Color::White())->raycastTarget = false;
    return b;
}

void BuildItemSlot(GameObject& root) {
    auto* rt = EnsureRect(root);
    rt->Stretch();
    // The whole nest, chicken included, takes the finger.
    Image* tapArea = AddImage(&root, "", Color::Clear());
    tapArea->raycastTarget = true;
    auto* nest = root.AddComponent<ItemSlotBehaviour>();

    GameObject* parent = CreateObject("SlotParent", &root);
    EnsureRect(*parent)->Stretch();
    nest->slotParent = parent;
    nest->slotParentCanvasGroup = parent->AddComponent<CanvasGroup>();

    GameObject* items = CreateObject("ItemContainer", parent);
    Place(items, {0.5f, 0.5f}, {0, 22}, {110, 110});
    items->AddComponent<WorldAnchor>();
    nest->itemContainer = items;

    GameObject* nestPic = CreateObject("Nest", parent);
    Place(nestPic, {0.5f, 0.5f}, {0, -42}, {150, 78});
    Image* nestImg = AddImage(nestPic, "nest_0");
    nestImg->preserveAspect = true;
    nestImg->raycastTarget = false;
    auto* ns = nestPic->AddComponent<NestSpriteBehaviour>();
    ns->nestImage = nestImg;
    nest->nestBehaviour = ns;

    nest->hatchBar = AddBar(parent, "HatchBar", {0, -86}, {0.35f, 0.8f, 0.3f, 1});
    nest->stressBar = AddBar(parent, "StressBar", {0, -102}, {0.9f, 0.3f, 0.2f, 1});
    nest->eggStateBar = AddBar(parent, "EggStateBar", {0, -86}, {0.95f, 0.8f, 0.3f, 1});

    Button* plus = AddButton(parent, "PlusButton", "button_green", {0.5f, 0.5f}, {0, -10}, {70, 70}, "+", 44);
    plus->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnPlusButtonPressed();
    });
    plus->gameObject().SetActive(false);
    nest->plusButton = plus;

    // Upgrade controls, shown in the upgrades view.
    GameObject* up = CreateObject("UpgradeControls", parent);
    Place(up, {0.5f, 0.5f}, {0, -4}, {156, 150});
    AddImage(up, "panel_dark", {1, 1, 1, 0.85f})->raycastTarget = false;
    up->GetComponent<Image>()->type = Image::Type::Sliced;
    nest->upgradeControls = up;
    GameObject* stars = CreateObject("Stars", up);
    Place(stars, {0.5f, 1}, {0, -14}, {150, 24});
    Text* starText = AddLabel(stars, "StarText", "", 18, {1, 0.85f, 0.2f, 1});
    nest->starView = starText;
    GameObject* lvlPanel = CreateObject("LevelPanel", up);
    Place(lvlPanel, {0.5f, 1}, {0, -40}, {140, 22});
    nest->upgradeLevelPanel = lvlPanel;
    nest->upgradeLevelLabel = AddLabel(lvlPanel, "Level", "", 16, Color::White());
    nest->upgradeBar = AddBar(up, "UpgradeBar", {0, 20}, {0.3f, 0.7f, 1, 1});
    GameObject* nextEgg = CreateObject("NextEgg", up);
    Place(nextEgg, {0.5f, 0.5f}, {-52, -18}, {30, 36});
    Image* nextEggImg = AddImage(nextEgg, "chicken_egg");
    nextEggImg->preserveAspect = true;
    nextEggImg->raycastTarget = false;
    nest->nextEggImage = nextEggImg;
    Button* upBtn = AddButton(up, "UpgradeButton", "button_orange", {0.5f, 0}, {10, 34}, {120, 50}, "", 18);
    upBtn->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnBuyUpgradePressed();
    });
    nest->upgradeButton = upBtn;
    GameObject* pricePanel = CreateObject("PricePanel", &upBtn->gameObject());
    EnsureRect(*pricePanel)->Stretch();
    nest->priceLabelPanel = pricePanel;
    nest->upgradePriceLabel = AddLabel(pricePanel, "Price", "", 18, Color::White());
    GameObject* replace = CreateObject("ReplaceChicken", up);
    Place(replace, {0.5f, 0}, {0, 34}, {140, 50});
    Image* replaceImg = AddImage(replace, "button_blue");
    replaceImg->type = Image::Type::Sliced;
    auto* replaceBtn = replace->AddComponent<Button>();
    replaceBtn->targetGraphic = replaceImg;
    replaceBtn->onClick.AddListener([h = Handle<ItemSlotBehaviour>(nest)] {
        if (ItemSlotBehaviour* n = h.get()) n->OnReplaceChickenPressed();
    });
    nest->replaceChickenPanel = replace;
    nest->replaceChickenPriceLabel = AddLabel(replace, "Price", "", 16, Color::White());
    replace->SetActive(false);
    up->SetActive(false);
    nest->physEggPrefab = EggTemplates::PhysEgg();
}

// One room's grid: nine containers over the world spots of the nests.
SlotGrid* BuildGrid(GameObject* parent, int room) {
    GameObject* g = CreateObject(Str("SlotGrid", room), parent);
    EnsureRect(*g)->Stretch();
    auto* grid = g->AddComponent<SlotGrid>();
    grid->roomIndex = room;
    for (int i = 0; i < 9; ++i) {
        GameObject* c = CreateObject(Str("Slot", i), g);
        Place(c, {0.5f, 0.5f}, {kNestX[i % 3] * kUnit, kNestY[i / 3] * kUnit}, {160, 180});
        if (room == 0 && i == 4) c->tag = "TutorialSlotTarget";
        grid->slotContainers.emplace_back(c);
    }
    return grid;
}

void BuildPlayView(GameObject& root) {
    auto* view = root.AddComponent<PlayView>();
    GameObject* panel = CreateObject("Panel", &root);
    EnsureRect(*panel)->Stretch();
    view->panel = panel;
    GameObject* grids = CreateObject("Grids", panel);
    EnsureRect(*grids)->Stretch();
    for (int r = 0; r < 7; ++r) view->slotGrids.emplace_back(BuildGrid(grids, r));

    // The sell button, with the pile's value.
    Button* sell = AddButton(panel, "SellAllButton", "button_green", {0.5f, 0}, {0, 62}, {230, 78}, "", 26);
    sell->gameObject().tag = SellAllButtonBehaviour::TAG;
    GameObject* glow = CreateObject("Glow", &sell->gameObject());
    EnsureRect(*glow)->Stretch({-7, -7}, {7, 7});
    Image* glowImg = AddImage(glow, "button_orange", {1, 0.95f, 0.45f, 0.55f});
    glowImg->type = Image::Type::Sliced;
    glowImg->raycastTarget = false;
    glow->SetAsFirstSibling();
    glow->SetActive(false);
    GameObject* sellCaption = CreateObject("Caption", &sell->gameObject());
    Place(sellCaption, {0.5f, 1}, {0, -20}, {220, 30});
    AddLabel(sellCaption, "Text", "SELL EGGS", 22, Color::White())->raycastTarget = false;
    GameObject* sellValue = CreateObject("Value", &sell->gameObject());
    Place(sellValue, {0.5f, 0}, {0, 24}, {220, 34});
    Text* valueText = AddLabel(sellValue, "Text", "", 26, {1, 0.97f, 0.75f, 1});
    auto* counter = sellValue->AddComponent<CountingMoneyValueLabel>();
    counter->textComponent = valueText;
    auto* sab = sell->gameObject().AddComponent<SellAllButtonBehaviour>();
    sab->totalValueLabel = counter;
    sab->button = sell;
    sab->glow = glow;
    sab->buttonGraphic = sell->GetComponent<Image>();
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
    toggle->SetIsOnWithoutNotify(false);
    AddLabel(tog, "Label", "UP", 26, Color::White())->raycastTarget = false;
    toggle->onValueChanged.AddListener([](bool) {
        if (PlayView* v = PlayView::Instance) v->ToggleUpgradesView(!PlayView::upgradesViewVisible);
    });
    view->upgradesToggle = toggle;

    // The locked room: a dark cover with the room's name and its two prices.
    GameObject* locked = CreateObject("LockedRoomOverlay", panel);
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
    view->roomPriceLabelSoft = soft->GetComponentInChildren<Text>();
    if (!view->roomPriceLabelSoft) view->roomPriceLabelSoft = AddLabel(&soft->gameObject(), "Label", "", 22, Color::White());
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

const Template& PlayView::DefaultItemSlotPrefab() {
    static const Template t{"ItemSlot", [](GameObject& root) { BuildItemSlot(root); }};
    return t;
}

void PlayView::RegisterTemplate() { ViewCatalogue::Register<PlayView>([](GameObject& root) { BuildPlayView(root); }); }

void PlayView::InstallHooks() {
    auto& s = Seams();
    s.showPlayView = [] {
        if (PlayView::Instance && PlayView::upgradesViewVisible) PlayView::Instance->SetUpgradesViewVisible(false);
        if (!PlayView::IsOpen()) PlayView::Show();
    };
    s.playViewExists = [] { return PlayView::Instance != nullptr; };
    s.playViewIsOnTop = [] { return PlayView::IsOnTop(); };
    s.missionOverlayOpen = [] { return AskPlayView(PlayViewHooks().missionOverlayOpen, "missionOverlayOpen", false); };
    s.eggPileValue = [] { return PlayView::CalculateCurrentEggPileValue().amount; };
    s.removeEggPileQuietly = [] { PlayView::QuietlyRemoveCurrentEggPile(false); };
    s.endAllChickenTaps = [] {
        if (PlayView::Instance) PlayView::Instance->ForceEndChickenTaps();
    };
    s.refreshRoomPurchaseButtons = [] {
        if (PlayView::Instance) PlayView::Instance->UpdateRoomBuyButtons();
    };
    s.createItemSlot = [](ItemSlot& slot, int slotIndex) {
        PlayView* v = PlayView::Instance;
        GameController* gc = GameController::Instance;
        if (!v || !gc) return;
        std::shared_ptr<ItemSlot> shared;
        if (Room* r = gc->GetCurrentRoom())
            for (auto& sp : r->itemSlots)
                if (sp.get() == &slot) shared = sp;
        if (!shared) {
            Log::Error("PlayView.CreateItemSlot: the nest is not in the room on screen.");
            return;
        }
        v->CreateItemSlot(shared, slotIndex);
    };
    s.collectEggPileNow = [] { PlayView::OnCollectPilePressed(true, true); };
    s.missionPileValue = [](MissionPile p) {
        switch (p) {
            case MissionPile::ChickensGoBoom: return PlayView::CalculateChickensGoBoomRoastsValue().amount;
            case MissionPile::ChickenHunt: return PlayView::CalculateChickenHuntRoastsValue().amount;
            case MissionPile::Hyperactive: return PlayView::GetNonChangingEggPileValue(false).amount;
        }
        return 0.f;
    };
    s.removeMissionPile = [](MissionPile p) {
        PlayView::QuietlyRemoveCurrentEggPile(p != MissionPile::Hyperactive);
    };

    auto& f = FarmHooks();
    f.playViewHidden = [] { return PlayView::playViewHidden; };
    f.upgradesViewVisible = [] { return PlayView::upgradesViewVisible; };
    f.registerItemTap = [] {
        if (PlayView::Instance) PlayView::Instance->RegisterItemTap();
        else if (GameController* gc = GameController::Instance; gc && gc->gameState)
            gc->gameState->statistics.lifetimeTaps += 1;
    };
    f.spawnPhysEgg = [](const LaidEgg& egg) { EggPile::LayEgg(egg); };
    f.spawnRoast = [](const RoastRequest& r) { EggPile::SpawnRoast(r); };
    f.nestSprites = [] {
        if (PlayView::Instance && !PlayView::Instance->nestSprites.empty()) return PlayView::Instance->nestSprites;
        std::vector<std::string> sprites;
        for (int i = 0; i <= 10; ++i) sprites.push_back(Str("nest_", i));
        return sprites;
    };
    f.setNextEmptySlotTooltip = [] {
        if (PlayView::Instance) PlayView::Instance->SetNextEmptySlotTooltip();
    };
    f.updateCurrentRoomItemSlotsUI = [] {
        if (PlayView::Instance) PlayView::Instance->UpdateCurrentRoomItemSlotsUI();
    };
    auto previous = f.findTemplate;
    f.findTemplate = [previous](const std::string& name) -> const Template* {
        if (const Template* t = EggTemplates::Find(name)) return t;
        return previous ? previous(name) : nullptr;
    };
    EggPool::InstallSessionHooks();
}

}  // namespace cw
