/*
 * Lists the available upgrades as rows and sells levels from them. Opening the dialog starts a
 * routine that waits for the end of the frame and then runs UpdateList, which replaces the rows:
 * each one is instantiated from the template, given its item and filled by UpdateUI. A press on a
 * row's button goes to OnPurchasePressed, which checks the level cap and the balance, passes the
 * purchase on and redraws that row. Rows keep raw pointers to the session's upgrade items, so an
 * item has to outlive the use of its row. The two builder functions at the end create the object
 * trees and set the widget pointers that the rest relies on.
 */
#include "ui/upgrades/upgrades_dialog.h"

#include <exception>
#include <stdexcept>

#include "core/content/item_database.h"
#include "core/game/game_events.h"
#include "core/state/content_binding.h"
#include "core/state/upgrade_item.h"
#include "economy/game_session.h"
#include "economy/upgrade_boosts.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_shell.h"
#include "ui/views/error_dialog.h"

namespace cw {

// ---------------------------------------------------------------- one row

bool UpgradeListItemBehaviour::Rebind() {
    // Expects a non-null item, which UpdateUI has checked. On failure the row is hidden and the
    // false result stops UpdateUI before it dereferences the type.
    const ItemDatabase* db = ContentBinding::database;
    if (!db || !db->GetUpgradeData(item->upgradeDataIndex)) {
        Log::Warning(Str("item.upgradeDataIndex: ", item->upgradeDataIndex,
                         " is invalid. Disabling this UpgradeListItem."));
        gameObject().SetActive(false);
        return false;
    }
    // UpdateUI dereferences item->type straight after a true result, so this call has to leave the
    // type set.
    item->SetTypeFromDB(*db);
    return true;
}

void UpgradeListItemBehaviour::UpdateUI() {
    if (!item) {
        Log::Error("Item null. FATAL ERROR.");
        return;
    }
    // A missing type and a type with blank texts both go through Rebind. If that fails, the
    // widgets keep what they showed before.
    if (!item->type) {
        Log::Warning("Item.type null. Creating new ItemType as a failsafe. This should fix the issue.");
        if (!Rebind()) return;
    } else if (item->type->title.empty() || item->type->description.empty()) {
        Log::Warning(
            "WARNING UpgradeListItemBehaviour.UpdateUI: UpgradeData contains invalid data. Attempting to "
            "fix...");
        if (!Rebind()) return;
    }
    const UpgradeData& type = *item->type.get();

    if (itemTitle) {
        // A title that is empty here has already been through Rebind, so binding again would not
        // help. The row shows a placeholder, and the popup appears only in debug mode.
        if (type.title.empty()) {
            const std::string message = "ERROR UpgradeListItemBehaviour.UpdateUI: item.type.title was null!";
            Log::Error(message);
            ErrorDialog::Error(message);
            itemTitle->SetText("EMPTY");
        } else {
            itemTitle->SetText(type.title);
        }
    }
    if (itemDescription) {
        if (type.description.empty()) {
            const std::string message =
                "ERROR UpgradeListItemBehaviour.UpdateUI: item.type.description was null!";
            Log::Error(message);
            ErrorDialog::Error(message);
            itemDescription->SetText("EMPTY");
        } else {
            itemDescription->SetText(type.description);
        }
    }
    if (itemLevelPanel) itemLevelPanel->SetActive(showItemLevel);
    if (showItemLevel && itemLevelText) itemLevelText->SetText(Str("LEVEL ", item->currentLevel));
    if (itemPrice) itemPrice->SetText(item->GetCurrentPrice().ToString());
    if (itemIcon) itemIcon->sprite = type.sprite;
    if (itemShadow) itemShadow->sprite = type.sprite;
    UpdateBlocks(type.maxLevel, item->currentLevel);
}

// Adjusts the number of blocks to maxLevel, reusing those that exist, then recolours them all.
// With maxLevel 5 and level 2, a first call creates Block0 to Block4, fills indexes 0 and 1 and
// leaves 2 to 4 in the empty colour.
void UpgradeListItemBehaviour::UpdateBlocks(int maxLevel, int level) {
    if (!blockBar) return;
    // A negative maximum counts as 0, which removes all blocks.
    if (maxLevel < 0) maxLevel = 0;
    while (static_cast<int>(blocks_.size()) > maxLevel) {
        // The object and its pointer go together, so blocks_ keeps no pointer to a block that was
        // removed here.
        Destroy(&blocks_.back()->gameObject());
        blocks_.pop_back();
    }
    while (static_cast<int>(blocks_.size()) < maxLevel) {
        GameObject* block = CreateObject(Str("Block", blocks_.size()), blockBar);
        EnsureRect(*block)->sizeDelta = {12, 12};
        Image* image = ui::AddImage(*block, "white");
        image->raycastTarget = false;
        blocks_.push_back(image);
    }
    for (int i = 0; i < maxLevel; ++i) blocks_[i]->color = i < level ? blockFilledColor : blockEmptyColor;
}

void UpgradeListItemBehaviour::Update() {
    // Checked on each Update, so the button locks after the last level without help from UpdateUI.
    // The balance plays no part here; it is tested when the button is pressed.
    if (upgradeButton) upgradeButton->SetInteractable(item && !item->IsMaxLevel());
}

void UpgradeListItemBehaviour::OnPurchasePressed() {
    if (!item) {
        Log::Error("purchased item is not set!");
        return;
    }
    // Published ahead of the checks below, so the icon bounces even when the purchase is refused.
    if (itemIcon) Publish(BounceRequested{&itemIcon->gameObject()});
    if (itemShadow) Publish(BounceRequested{&itemShadow->gameObject()});
    // A finished upgrade sells no further levels, whatever pressed the button.
    if (item->IsMaxLevel()) return;
    const MoneyValue price = item->GetCurrentPrice();
    GameSession* gc = GameSession::Current();
    if (!gc || !gc->CanAfford(price)) return;
    // The purchase code gets the session's actions as callbacks. They capture gc, which was
    // checked just above.
    UpgradePurchaseSteps steps;
    steps.removeMoney = [gc](const MoneyValue& p) { gc->RemoveMoney(p); };
    steps.recalculateBoosts = [gc] { gc->RecalculateBoosts(); };
    PurchaseUpgradeLevel(*item, steps);
    // The percentage and the redraw both read the item, so they have to follow the purchase to
    // show the new level.
    Publish(UpgradeEffectRequested{&gameObject(), item->CompletionPercent()});
    UpdateUI();
}

// ---------------------------------------------------------------- the dialog

void UpgradesDialog::OnOpened() {
    // The base call marks the view open before the event goes out. OnClosed mirrors this and
    // publishes before the base clears the mark.
    DialogView<UpgradesDialog>::OnOpened();
    Publish(UpgradesViewShown{true});
    StartRoutine(UpdateListAtEndOfFrame());
}

void UpgradesDialog::OnClosed() {
    Publish(UpgradesViewShown{false});
    DialogView<UpgradesDialog>::OnClosed();
}

Routine UpgradesDialog::UpdateListAtEndOfFrame() {
    // Until the routine resumes, Rows still returns what the container held before this opening.
    co_await Wait::EndOfFrame();
    UpdateList();
}

std::vector<UpgradeListItemBehaviour*> UpgradesDialog::Rows() const {
    std::vector<UpgradeListItemBehaviour*> rows;
    if (!listItemContainer) return rows;
    // Rows that UpdateList has just destroyed can still be among the children. Without this test
    // they would be returned next to their replacements.
    for (GameObject* child : listItemContainer->children())
        if (!child->isBeingDestroyed())
            if (auto* row = child->GetComponent<UpgradeListItemBehaviour>()) rows.push_back(row);
    return rows;
}

void UpgradesDialog::UpdateList() {
    try {
        if (!listItemContainer) throw std::runtime_error("listItemContainer not set");
        // Clearing comes before the session check, so the active rows go even when there is no
        // session to refill the list from.
        for (GameObject* child : listItemContainer->children())
            if (child->activeSelf()) Destroy(child);
        GameSession* gc = GameSession::Current();
        if (!gc) return;
        for (const auto& shared : gc->GetAvailableUpgrades()) {
            UpgradeItem* upgrade = shared.get();
            if (!upgrade) continue;
            GameObject* rowObject = Instantiate(listItemPrefab, listItemContainer);
            auto* row = rowObject->GetComponent<UpgradeListItemBehaviour>();
            // The built-in template already carries the component. One added here has null widget
            // pointers, which UpdateUI skips one by one.
            if (!row) row = rowObject->AddComponent<UpgradeListItemBehaviour>();
            row->SetItem(upgrade);
            row->UpdateUI();
            // An item whose type is still null after UpdateUI is not activated here.
            if (row->item && row->item->type) rowObject->SetActive(true);
        }
    } catch (const std::exception& e) {
        const std::string message =
            Str("Caught exception in UpgradesView.UpdateList. Stacktrace: ", e.what());
        Log::Error(message);
        ErrorDialog::Error(message);
    }
}

// ---------------------------------------------------------------- templates

namespace {

// A label filling the part of its parent between two anchors.
Text* SpanLabel(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, float size,
                TextAlignment alignment, Color color = ui::kInk) {
    Text* text = ui::Label(parent, name, "", size, color, alignment);
    ui::Span(text->gameObject(), anchorMin, anchorMax);
    return text;
}

}  // namespace

// Widgets are placed by fractions of the row. At the width of 440, the texts and blocks run from
// about 92 to 308 and the price button from about 317 to 427.
void BuildUpgradeListItem(GameObject& root) {
    EnsureRect(root)->sizeDelta = {440, 110};
    ui::AddImage(root, "panel_header", Image::Type::Sliced);
    auto* row = root.AddComponent<UpgradeListItemBehaviour>();

    GameObject* shadow = CreateObject("IconShadow", &root);
    // Sits 3 units right of and 3 below the icon, at the same size, so a dark edge shows.
    ui::Place(*shadow, {0, 0.5f}, {56, -3}, {75, 75});
    row->itemShadow = ui::AddImage(*shadow, "");
    row->itemShadow->color = {0, 0, 0, 0.3f};
    row->itemShadow->preserveAspect = true;

    GameObject* icon = CreateObject("Icon", &root);
    ui::Place(*icon, {0, 0.5f}, {53, 0}, {75, 75});
    row->itemIcon = ui::AddImage(*icon, "");
    row->itemIcon->preserveAspect = true;

    row->itemTitle = SpanLabel(root, "Title", {0.21f, 0.68f}, {0.7f, 0.92f}, 22, TextAlignment::Left);
    row->itemDescription =
        SpanLabel(root, "Description", {0.21f, 0.34f}, {0.7f, 0.68f}, 15, TextAlignment::Left);

    GameObject* bar = CreateObject("BlockBar", &root);
    ui::Span(*bar, {0.21f, 0.08f}, {0.7f, 0.3f});
    auto* layout = bar->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 3;
    // Without forced expansion the blocks stay packed at the left, 12 wide and 3 apart: five take
    // 5 * 12 + 4 * 3 = 72 units.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = ChildAlignment::MiddleLeft;
    row->blockBar = bar;

    GameObject* levelPanel = CreateObject("LevelPanel", &root);
    ui::Span(*levelPanel, {0.72f, 0.7f}, {0.97f, 0.92f});
    row->itemLevelPanel = levelPanel;
    row->itemLevelText = ui::Label(*levelPanel, "LevelText", "", 15);

    row->upgradeButton = ui::SpriteButton(root, "UpgradeButton", "button_green", "");
    GameObject& buy = row->upgradeButton->gameObject();
    ui::Span(buy, {0.72f, 0.12f}, {0.97f, 0.64f});
    row->itemPrice = ui::Label(buy, "Price", "", 18, Color::White());
    row->itemPrice->wordWrap = false;
    // The listener holds a handle instead of the raw pointer, so a press that arrives after the
    // row is gone does nothing.
    Handle<UpgradeListItemBehaviour> h(row);
    row->upgradeButton->onClick.AddListener([h] {
        if (h) h->OnPurchasePressed();
    });
}

void RegisterUpgradesDialog() {
    ViewCatalogue::Register<UpgradesDialog>([](GameObject& root) {
        auto* dialog = root.AddComponent<UpgradesDialog>();
        GameObject* box =
            ui::BuildDialogShell(
                root, *dialog,
                {.panelSize = {500, 780}, .title = "UPGRADES", .onClose = [] { UpgradesDialog::Hide(); }})
                .panel;

        GameObject* scroll = CreateObject("Scroll", box);
        // Insets of 20 at the left, right and bottom and 84 at the top, which keeps the list below
        // the title. In a 500 by 780 panel that leaves 460 by 676.
        EnsureRect(*scroll)->Stretch({20, 20}, {-20, -84});
        // Fully transparent, but still a graphic that pointer hits can land on, so a drag may
        // start between rows.
        ui::AddImage(*scroll, "")->color = {0, 0, 0, 0};
        auto* scrollRect = scroll->AddComponent<ScrollRect>();
        scroll->AddComponent<RectMask2D>();

        GameObject* content = CreateObject("ListItemContainer", scroll);
        RectTransform* cr = EnsureRect(*content);
        // Anchored to the top edge with the pivot at the top, so the content grows downwards as
        // rows are added.
        cr->anchorMin = {0, 1};
        cr->anchorMax = {1, 1};
        cr->pivot = {0.5f, 1};
        cr->SetOffsets({0, -5}, {0, 0});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childForceExpandHeight = false;
        layout->childAlignment = ChildAlignment::UpperCenter;
        // The height follows the rows: three of 110 with gaps of 8 need 346 units.
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scrollRect->content = cr;
        // UpdateList needs both of these. Without the container it throws and reports the error
        // through its own catch block.
        dialog->listItemContainer = content;
        dialog->listItemPrefab = Template{"UpgradeListItem", BuildUpgradeListItem};
    });
}

}  // namespace cw
