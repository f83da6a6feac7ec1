/*
 * Builds a list of chicken types for the current nest, marks which can be bought, and passes a
 * purchase to the game session. Register supplies the widgets and the row template; each opening
 * then runs BuildRows, which creates a row per available type, lets Setup work out its price and
 * locks, and scrolls to the best row. From then on each row checks CanBuy every frame. A purchase
 * uses the session's current room and slot and ends by hiding the dialog.
 */
#include "farm/shop/select_egg_dialog.h"

#include <algorithm>

#include "core/content/chick_data.h"
#include "core/game/game_events.h"
#include "core/game/game_services.h"
#include "core/money/cluckwerk_utility.h"
#include "core/state/farm_records.h"
#include "core/state/game_state.h"
#include "economy/game_session.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "farm/chick/item_sprite_behaviour.h"
#include "farm/slots/farm_services.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_shell.h"
#include "ui/views/view_catalogue.h"

namespace cw {

namespace {
bool NewEggTutorialRunning() {
    return OnTop::TutorialRunning(Tutorial::NEW_EGG);
}

std::string Stars(int n) {
    // One sprite tag per star, to be drawn by the text as a picture; zero or less gives an empty
    // string.
    std::string s;
    for (int i = 0; i < n; ++i) s += "<sprite name=\"star\">";
    return s;
}
}  // namespace

// ---------------------------------------------------------------- row

void SelectEggListItemBehaviour::Setup(const ChickData* chickType, int chickIndex, int roomIndex,
                                       int nestStarLevel) {
    // The row keeps this pointer and reads the title and description through it later, so the
    // chicken data must outlive the row.
    type = chickType;
    index = chickIndex;
    GameSession* gc = GameSession::Current();
    if (!type) {
        Log::Error("item is null");
        return;
    }
    // Without a session the price falls back to the same huge amount the field starts with.
    eggPrice = gc ? gc->economy.CalculateEggPrice(roomIndex, type) : MoneyValue(Currency::SOFT, 1e9f);
    // A type with a limit of 2 is locked in rooms 0 and 1 and sold from room 2 on.
    lockedInThisRoom = roomIndex < type->lockedUntilRoomIndexAtLeast;
    // A type's place in the list doubles as the star level it needs: a nest with 2 stars opens
    // types 0 to 2 and leaves type 3 locked.
    locked = nestStarLevel < chickIndex;
    // The egg picture: the type's figure in its egg look and colours, drawn above the dialog.
    if (GameObject* box = itemSpriteContainer.get()) {
        const Template* t = FindFarmTemplate(type->inGamePrefab);
        if (t) {
            GameObject* fig = Instantiate(*t, box);
            ItemSpriteBehaviour* s = fig->GetComponent<ItemSpriteBehaviour>();
            // The sprite behaviour may sit on the figure's root or on one of its children.
            if (!s) s = fig->GetComponentInChildren<ItemSpriteBehaviour>(true);
            if (s) {
                s->SetEggState(true);
                s->SetHSVColor(type->hsvColor);
                s->SetSortingLayer("OverlayTop");
            }
            // This reaches every sprite of the figure, even when it has no ItemSpriteBehaviour,
            // and also sets the order within the layer.
            for (SpriteRenderer* r : fig->GetComponentsInChildren<SpriteRenderer>(true)) {
                r->sortingLayerName = "OverlayTop";
                r->sortingOrder = 1;
            }
        }
    }
    // Must come after the price and both locks are set, since the labels and the overlay are
    // filled from them.
    Refresh();
}

void SelectEggListItemBehaviour::Refresh() {
    if (!type) return;
    if (GameObject* o = lockedOverlay.get()) o->SetActive(locked || lockedInThisRoom);
    if (Text* t = unlockedAtText.get()) {
        // The room lock is tested first: more stars would not open the type here, so the star
        // message and the star row are left out.
        if (lockedInThisRoom)
            t->SetText("Not available in this room");
        else if (locked)
            t->SetText("Unlock at nest level");
        else
            t->SetText("");
    }
    // The number of stars shown is the type's index, the same value the star lock compares with:
    // type 3 shows three stars.
    if (Text* t = unlockedAtStars.get()) t->SetText(locked && !lockedInThisRoom ? Stars(index) : "");
    if (Text* t = itemTitle.get()) t->SetText(type->title);
    if (Text* t = itemDescription.get()) t->SetText(type->description);
    if (Text* t = itemPrice.get()) t->SetText(eggPrice.ToString());
}

bool SelectEggListItemBehaviour::Affordable() const {
    GameSession* gc = GameSession::Current();
    return gc && gc->CanAfford(eggPrice);
}

bool SelectEggListItemBehaviour::CanBuy() const {
    if (!type) return false;
    // During the new egg tutorial neither the price nor the room lock counts; the star lock still
    // does.
    if (NewEggTutorialRunning()) return !locked;
    return !locked && !lockedInThisRoom && Affordable();
}

void SelectEggListItemBehaviour::Update() {
    // Checked each frame, so the button follows changes in the balance or the tutorial without
    // being told of them.
    if (Button* b = buyButton.get()) b->SetInteractable(CanBuy());
}

void SelectEggListItemBehaviour::OnPurchasePressed() {
    GameSession* gc = GameSession::Current();
    // The button follows CanBuy every frame; a press from code is held to the same rule.
    if (!gc || !CanBuy()) {
        Log::Warning("SelectEggListItemBehaviour.OnPurchasePressed: this chicken cannot be bought now.");
        return;
    }
    gc->OnSpawnChickItem(type, gc->RoomIndex(), gc->slotIndex);
    // The hint for the next empty slot is given only until the player has reached the room
    // browser.
    if (gc->gameState && !gc->gameState->reachedRoomBrowser)
        if (NestHost* host = FarmServices::Host()) host->SetNextEmptySlotTooltip();
    SelectEggDialog::Hide();
}

// ---------------------------------------------------------------- dialog

void SelectEggDialog::BuildRows() {
    // The old rows leave the list at once: destroyed only at the end of the frame, they
    // would still take their place in the layout the scroll position is computed from.
    for (auto& r : rows_)
        if (r) {
            r->gameObject().SetActive(false);
            r->gameObject().SetParent(nullptr);
            Destroy(r->gameObjectPtr());
        }
    rows_.clear();
    // Cleared before the early return below, so that a failed rebuild leaves no best row pointing
    // at a destroyed one.
    bestIndex_ = 0;
    bestRect_.reset();
    GameSession* gc = GameSession::Current();
    GameObject* container = listItemContainer.get() ? listItemContainer.get() : gameObjectPtr();
    if (!gc || !listItemPrefab.build) return;
    const ItemSlot* current = gc->GetcurrentSlot();
    // With no current slot the star level counts as 0, which leaves only the first type free of
    // the star lock.
    const int star = current ? current->starLevel : 0;
    const int room = gc->RoomIndex();
    const auto& types = gc->GetAvailableChicks();
    int best = -1;
    for (size_t k = 0; k < types.size(); ++k) {
        GameObject* o = Instantiate(listItemPrefab, container);
        o->SetActive(true);
        auto* row = o->GetComponent<SelectEggListItemBehaviour>();
        if (!row) row = o->AddComponent<SelectEggListItemBehaviour>();
        // Each row points into this list of types, so the list has to stay in place while the rows
        // exist.
        row->Setup(&types[k], static_cast<int>(k), room, star);
        rows_.emplace_back(row);
        const bool open = !row->locked && !row->lockedInThisRoom;
        // Later rows overwrite earlier ones, so the highest index wins: with types 0 to 2 open and
        // only 0 and 1 affordable, best ends at 1. In the new egg tutorial the price is not
        // considered.
        if (open && (NewEggTutorialRunning() || row->Affordable())) best = static_cast<int>(k);
    }
    // When nothing can be bought the first row stands in, so there is still a row to tag and
    // scroll to.
    bestIndex_ = best < 0 ? 0 : best;
    if (bestIndex_ < static_cast<int>(rows_.size())) {
        SelectEggListItemBehaviour* row = rows_[static_cast<size_t>(bestIndex_)].get();
        // The button is found by the name DefaultRowTemplate gives it; if that name changes here
        // or there, no button gets the tag.
        if (GameObject* b = row->gameObject().FindChild("BuyButton")) b->tag = "TutorialNewEggBuyButton";
        bestRect_ = row->GetComponent<RectTransform>();
    }
    // Reached with no best rectangle when the list of types is empty or the row has no
    // RectTransform.
    if (!bestRect_) {
        Log::Error("SelectEggDialog.OnOpened: bestEggRectTransform null.");
        return;
    }
    ScrollRect* sr = scrollRect.get();
    VerticalLayoutGroup* lg = layoutGroup.get();
    if (sr && contentPanel) {
        // With the spacing and padding set in Register this is 2 * 10 + 10 + 10 = 40.
        const float margin = lg ? 2 * lg->spacing + lg->padding.top + lg->padding.bottom : 0;
        RectTransform* view = sr->GetComponent<RectTransform>();
        CluckwerkUtility::SnapTo(bestRect_.get(), view, contentPanel.get(), margin);
        // Never past either end of the list: the first rows start at the top of the view.
        if (view) {
            // Eight rows of 118 with spacing 10 and padding 10 make a content height of 1034; in a
            // view of 676 the range is 358. A list shorter than the view gives 0, which also keeps
            // the upper bound of the clamp from falling below the lower one.
            const float range = std::max(0.f, contentPanel->height() - view->height());
            contentPanel->anchoredPosition.y = std::clamp(contentPanel->anchoredPosition.y, 0.f, range);
        }
    }
}

void SelectEggDialog::OnOpened() {
    DialogView<SelectEggDialog>::OnOpened();
    // The rows are rebuilt on every opening, because prices and locks depend on the nest and room
    // chosen at that moment.
    BuildRows();
}

void SelectEggDialog::OnClosed() {
    DialogView<SelectEggDialog>::OnClosed();
    IfTutorials([](Tutorials& t) { t.CheckSpecialEggDelayedQuestStatus(); });
}

void SelectEggDialog::OnBackPressed() {
    // Back is ignored during these two tutorials, so the dialog stays open for them; the new egg
    // tutorial does not block it.
    if (OnTop::TutorialRunning(Tutorial::START) || OnTop::TutorialRunning(Tutorial::UPGRADE_NEST)) {
        Log::Warning("SelectEggDialog.OnBackPressed skipped due to tutorial");
        return;
    }
    DialogView<SelectEggDialog>::OnBackPressed();
}

Template SelectEggDialog::DefaultRowTemplate() {
    // The template carries a builder that fills an empty root, so each row gets its own widgets.
    // The handles set here are the ones Setup and Refresh write through, and both skip a handle
    // that is empty.
    return Template{
        "SelectEggListItem", [](GameObject& root) {
            RectTransform* rr = EnsureRect(root);
            rr->sizeDelta = {440, 118};
            auto* bg = root.AddComponent<Image>();
            bg->sprite = "panel_header";
            bg->type = Image::Type::Sliced;
            auto* le = root.AddComponent<LayoutElement>();
            // The content's size fitter works from preferred sizes, so the row height is given
            // here as well as in sizeDelta.
            le->preferredHeight = 118;
            auto* row = root.AddComponent<SelectEggListItemBehaviour>();
            // The egg picture; the type's own figure is added into it when set up.
            GameObject* pic = CreateObject("ItemSpriteContainer", &root);
            ui::Place(*pic, {0, 0.5f}, {56, 0}, {84, 96});
            auto* egg = pic->AddComponent<Image>();
            // This plain egg remains as the picture when no template is found for the type.
            egg->sprite = "chicken_egg";
            egg->preserveAspect = true;
            egg->raycastTarget = false;
            row->itemSpriteContainer = pic;
            row->itemTitle = ui::Label(root, "Title", "", 24, ui::kInk, TextAlignment::TopLeft);
            // The three texts share the same side insets, 106 on the left and 136 on the right,
            // which keep them clear of the picture and the buy button.
            EnsureRect(row->itemTitle->gameObject())->Stretch({106, 0}, {-136, -10});
            row->itemDescription = ui::Label(root, "Description", "", 15, ui::kInk, TextAlignment::Left);
            EnsureRect(row->itemDescription->gameObject())->Stretch({106, 34}, {-136, -40});
            row->itemPrice = ui::Label(root, "Price", "", 22, ui::kInk, TextAlignment::BottomLeft);
            EnsureRect(row->itemPrice->gameObject())->Stretch({106, 8}, {-136, 0});
            row->itemPrice->wordWrap = false;
            Button* button = ui::SpriteButton(root, "BuyButton", "button_green", "Buy", 26);
            ui::Place(button->gameObject(), {1, 0.5f}, {-70, 0}, {116, 62});
            row->buyButton = button;
            // The listener holds a handle instead of a raw pointer, so a press that comes after
            // the row is destroyed does nothing.
            Handle<SelectEggListItemBehaviour> h(row);
            button->onClick.AddListener([h] {
                if (h) h->OnPurchasePressed();
            });
            // Over the description, price and button; the title stays readable.
            GameObject* lock = CreateObject("LockedOverlay", &root);
            EnsureRect(*lock)->Stretch({100, 6}, {-6, -40});
            auto* limg = lock->AddComponent<Image>();
            limg->sprite = "panel_dark";
            limg->type = Image::Type::Sliced;
            limg->color = {1, 1, 1, 0.82f};
            // Both lock labels are children of the overlay, so Refresh hides them along with it.
            row->unlockedAtText = ui::Label(*lock, "UnlockedAt", "", 22, Color::White());
            EnsureRect(row->unlockedAtText->gameObject())->Stretch({8, 30}, {-8, -4});
            row->unlockedAtStars = ui::Label(*lock, "UnlockedAtStars", "", 24, Color::White());
            EnsureRect(row->unlockedAtStars->gameObject())->Stretch({8, 4}, {-8, -40});
            row->lockedOverlay = lock;
        }};
}

void SelectEggDialog::Register() {
    ViewCatalogue::Register<SelectEggDialog>([](GameObject& root) {
        auto* dialog = root.AddComponent<SelectEggDialog>();
        dialog->listItemPrefab = DefaultRowTemplate();
        GameObject* box = ui::BuildDialogShell(root, *dialog,
                                               {.panelSize = {500, 780},
                                                .title = "Chicken Shop",
                                                .onClose = [] { SelectEggDialog::Hide(); }})
                              .panel;
        GameObject* view = CreateObject("ScrollView", box);
        // The top inset of 84 leaves room for the dialog's title; a panel 780 high gives a view of
        // 780 - 20 - 84 = 676.
        EnsureRect(*view)->Stretch({20, 20}, {-20, -84});
        auto* viewImg = view->AddComponent<Image>();
        viewImg->color = {0.96f, 0.88f, 0.72f, 1};
        // Clips the rows that lie outside the view while the list scrolls.
        view->AddComponent<RectMask2D>();
        auto* sr = view->AddComponent<ScrollRect>();
        GameObject* content = CreateObject("Content", view);
        RectTransform* cr = EnsureRect(*content);
        // Anchors and pivot sit at the top edge, so the list grows downwards and a y of 0 shows
        // its start. The clamp in BuildRows relies on this.
        cr->anchorMin = {0, 1};
        cr->anchorMax = {1, 1};
        cr->pivot = {0.5f, 1};
        cr->sizeDelta = {0, 0};
        cr->anchoredPosition = {0, 0};
        auto* lg = content->AddComponent<VerticalLayoutGroup>();
        lg->spacing = 10;
        lg->padding = Padding{10, 10, 10, 10};
        lg->childControlWidth = true;  // rows take the list's width
        auto* fit = content->AddComponent<ContentSizeFitter>();
        // The content's height follows its rows; BuildRows reads that height to find how far the
        // list may scroll.
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        sr->content = cr;
        // BuildRows skips scrolling without the scroll rect or the content panel, and without a
        // container it puts the rows directly under the dialog.
        dialog->scrollRect = sr;
        dialog->contentPanel = cr;
        dialog->layoutGroup = lg;
        dialog->listItemContainer = content;
    });
}

}  // namespace cw
