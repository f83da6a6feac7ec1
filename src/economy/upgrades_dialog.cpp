/*
 * Builds the upgrades dialog and its rows in code, fills the rows from the list of upgrades and
 * passes purchases on. After opening, the dialog waits for the end of the frame, then drops the
 * old rows and creates new ones from the row template. A row draws itself from its item, fetching
 * the item's type from the content database when it is missing or has empty texts. Data and
 * actions come through the EconomyLinks hooks, which are tested before use because they may be
 * unset. A press on a row's button checks the level and the balance, buys, and redraws that row.
 */
#include "economy/upgrades_dialog.h"

#include <exception>
#include <stdexcept>
#include <stdexcept>

#include "core/content/item_database.h"
#include "core/state/content_binding.h"
#include "core/state/upgrade_item.h"
#include "economy/economy_links.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/views/error_dialog.h"

namespace cw {

// ---------------------------------------------------------------- one row

bool UpgradeListItemBehaviour::Rebind() {
    // The lookup is tested before binding, so an index the database does not know switches the row
    // off instead of binding nothing. Callers must stop on false.
    const ItemDatabase* db = ContentBinding::database;
    if (!db || !db->GetUpgradeData(item->upgradeDataIndex)) {
        Log::Warning(Str("item.upgradeDataIndex: ", item->upgradeDataIndex, " is invalid. Disabling this UpgradeListItem."));
        gameObject().SetActive(false);
        return false;
    }
    item->SetTypeFromDB(*db);
    return true;
}

// Redraws the whole row from the item. It can be called repeatedly: after creation and again after
// a purchase. A missing type or empty texts first go through Rebind, and a failed rebind ends the
// redraw before the type is used.
void UpgradeListItemBehaviour::UpdateUI() {
    if (!item) {
        Log::Error("Item null. FATAL ERROR.");
        return;
    }
    if (!item->type) {
        Log::Warning("Item.type null. Creating new ItemType as a failsafe. This should fix the issue.");
        if (!Rebind()) return;
    } else if (item->type->title.empty() || item->type->description.empty()) {
        Log::Warning("WARNING UpgradeListItemBehaviour.UpdateUI: UpgradeData contains invalid data. Attempting to fix...");
        if (!Rebind()) return;
    }
    const UpgradeData& type = *item->type.get();

    if (itemTitle) {
        // Tested again because a rebind can succeed and still bring an empty title from the
        // content. The row then shows a visible placeholder and reports the error; the description
        // below is treated the same way.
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
            const std::string message = "ERROR UpgradeListItemBehaviour.UpdateUI: item.type.description was null!";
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

// Adjusts the number of blocks to the maximum level and recolours them, reusing the blocks of
// earlier calls. With a maximum of 5 and level 2, blocks 0 and 1 are filled and blocks 2 to 4 are
// empty.
void UpgradeListItemBehaviour::UpdateBlocks(int maxLevel, int level) {
    if (!blockBar) return;
    // Without this, a maximum of -1 would keep the shrinking loop running on an empty list, since
    // size 0 is greater than -1.
    if (maxLevel < 0) maxLevel = 0;
    while (static_cast<int>(blocks_.size()) > maxLevel) {
        // The object is destroyed first, while blocks_ still holds the pointer to it.
        Destroy(&blocks_.back()->gameObject());
        blocks_.pop_back();
    }
    while (static_cast<int>(blocks_.size()) < maxLevel) {
        GameObject* block = CreateObject(Str("Block", blocks_.size()), blockBar);
        EnsureRect(*block)->sizeDelta = {24, 24};
        auto* image = block->AddComponent<Image>();
        image->sprite = "ui/level_block";
        image->raycastTarget = false;
        blocks_.push_back(image);
    }
    for (int i = 0; i < maxLevel; ++i) blocks_[i]->color = i < level ? blockFilledColor : blockEmptyColor;
}

void UpgradeListItemBehaviour::Update() {
    // Checked on each update, so the button locks once the last level is bought. The balance plays
    // no part here: a button can be pressable while the upgrade is too expensive.
    if (upgradeButton) upgradeButton->SetInteractable(item && !item->IsMaxLevel());
}

void UpgradeListItemBehaviour::OnPurchasePressed() {
    if (!item) {
        Log::Error("purchased item is not set!");
        return;
    }
    // The icon bounces before the level and balance checks, so a press gets a visible answer even
    // when nothing is bought.
    if (EconomyLinks::bounce) {
        if (itemIcon) EconomyLinks::bounce(&itemIcon->gameObject());
        if (itemShadow) EconomyLinks::bounce(&itemShadow->gameObject());
    }
    // A finished upgrade sells no further levels, whatever pressed the button.
    if (item->IsMaxLevel()) return;
    const MoneyValue price = item->GetCurrentPrice();
    // An unset canAfford hook counts as "cannot afford", so nothing is sold without a balance
    // check. The purchase step itself relies on this check having been made.
    if (!EconomyLinks::canAfford || !EconomyLinks::canAfford(price)) return;
    if (EconomyLinks::purchaseUpgrade) EconomyLinks::purchaseUpgrade(*item);
    // Follows the purchase, so the completion percentage and the redraw below use the level as the
    // purchase left it.
    if (EconomyLinks::playUpgradeEffect) EconomyLinks::playUpgradeEffect(&gameObject(), item->CompletionPercent());
    UpdateUI();
}

// ---------------------------------------------------------------- the dialog

void UpgradesDialog::OnOpened() {
    DialogView<UpgradesDialog>::OnOpened();
    if (EconomyLinks::setUpgradesButtonPressed) EconomyLinks::setUpgradesButtonPressed(true);
    if (EconomyLinks::setTouchTrails) EconomyLinks::setTouchTrails(false);
    // The rows are not built within this call but at the end of the frame, so the dialog has none
    // of its new rows when OnOpened returns.
    StartRoutine(UpdateListAtEndOfFrame());
}

void UpgradesDialog::OnClosed() {
    // Undoes the two switches from OnOpened before the base class finishes closing; a switch added
    // there needs its counterpart here.
    if (EconomyLinks::setUpgradesButtonPressed) EconomyLinks::setUpgradesButtonPressed(false);
    if (EconomyLinks::setTouchTrails) EconomyLinks::setTouchTrails(true);
    DialogView<UpgradesDialog>::OnClosed();
}

Routine UpgradesDialog::UpdateListAtEndOfFrame() {
    co_await Wait::EndOfFrame();
    UpdateList();
}

// Collects the rows from the container's children, so there is no separate list to keep in step
// with UpdateList. Children already marked for destruction are passed over, because a rebuild can
// leave old rows in the container for a while.
std::vector<UpgradeListItemBehaviour*> UpgradesDialog::Rows() const {
    std::vector<UpgradeListItemBehaviour*> rows;
    if (!listItemContainer) return rows;
    for (GameObject* child : listItemContainer->children())
        if (!child->isBeingDestroyed())
            if (auto* row = child->GetComponent<UpgradeListItemBehaviour>()) rows.push_back(row);
    return rows;
}

void UpgradesDialog::UpdateList() {
    // A standard exception during the rebuild ends here and is logged and shown in the error
    // dialog, so it does not escape into the routine. Rows finished before it stay in place.
    try {
        if (!listItemContainer) throw std::runtime_error("listItemContainer not set");
        for (GameObject* child : listItemContainer->children())
            if (child->activeSelf()) Destroy(child);
        std::vector<UpgradeItem>* upgrades = EconomyLinks::availableUpgrades ? EconomyLinks::availableUpgrades() : nullptr;
        // The old rows have been cleared by now, so without a list the dialog stays open and
        // empty.
        if (!upgrades) return;
        for (UpgradeItem& upgrade : *upgrades) {
            GameObject* rowObject = Instantiate(listItemPrefab, listItemContainer);
            auto* row = rowObject->GetComponent<UpgradeListItemBehaviour>();
            if (!row) row = rowObject->AddComponent<UpgradeListItemBehaviour>();
            // The row gets the address of the element in the list, not of a copy. The vector must
            // therefore not grow, shrink or reallocate while rows still use their items.
            row->SetItem(&upgrade);
            row->UpdateUI();
            // Placed after UpdateUI because that call may bind a missing type. A row whose type is
            // still missing is not activated.
            if (row->item && row->item->type) rowObject->SetActive(true);
        }
    } catch (const std::exception& e) {
        const std::string message = Str("Caught exception in UpgradesView.UpdateList. Stacktrace: ", e.what());
        Log::Error(message);
        ErrorDialog::Error(message);
    }
}

// ---------------------------------------------------------------- templates

namespace {

// Creates a dark text that fills the given part of its parent. The anchors are fractions of the
// parent and the offsets are zero, so the label follows the parent's size. A size of 44 lets the
// text shrink to 22 to fit.
Text* AddLabel(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, float size,
               TextAlignment alignment) {
    GameObject* o = CreateObject(name, &parent);
    RectTransform* r = EnsureRect(*o);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->SetOffsets({0, 0}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->enableAutoSizing = true;
    text->fontSizeMin = size * 0.5f;
    text->fontSizeMax = size;
    text->alignment = alignment;
    text->color = Color{0.24f, 0.15f, 0.09f, 1};
    // Labels take no pointer hits, so a press on the price text reaches the button underneath.
    text->raycastTarget = false;
    return text;
}

}  // namespace

void BuildUpgradeListItem(GameObject& root) {
    RectTransform* rect = EnsureRect(root);
    rect->sizeDelta = {920, 220};
    auto* bg = root.AddComponent<Image>();
    bg->sprite = "ui/list_item";
    bg->type = Image::Type::Sliced;
    auto* row = root.AddComponent<UpgradeListItemBehaviour>();

    GameObject* shadow = CreateObject("IconShadow", &root);
    RectTransform* sr = EnsureRect(*shadow);
    sr->anchorMin = sr->anchorMax = {0, 0.5f};
    // Placed 6 units to the right of the icon and 6 below it, so the dark copy shows at two edges.
    sr->anchoredPosition = {112, -6};
    sr->sizeDelta = {150, 150};
    row->itemShadow = shadow->AddComponent<Image>();
    row->itemShadow->color = {0, 0, 0, 0.3f};
    row->itemShadow->preserveAspect = true;

    GameObject* icon = CreateObject("Icon", &root);
    RectTransform* ir = EnsureRect(*icon);
    ir->anchorMin = ir->anchorMax = {0, 0.5f};
    ir->anchoredPosition = {106, 0};
    ir->sizeDelta = {150, 150};
    row->itemIcon = icon->AddComponent<Image>();
    row->itemIcon->preserveAspect = true;

    row->itemTitle = AddLabel(root, "Title", {0.21f, 0.68f}, {0.7f, 0.92f}, 44, TextAlignment::Left);
    row->itemDescription = AddLabel(root, "Description", {0.21f, 0.34f}, {0.7f, 0.68f}, 30, TextAlignment::Left);

    GameObject* bar = CreateObject("BlockBar", &root);
    RectTransform* br = EnsureRect(*bar);
    br->anchorMin = {0.21f, 0.08f};
    br->anchorMax = {0.7f, 0.3f};
    br->SetOffsets({0, 0}, {0, 0});
    auto* layout = bar->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 6;
    // With forced expansion off, the blocks stay together at the left: five of them take 5 × 24 +
    // 4 × 6 = 144 units.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = ChildAlignment::MiddleLeft;
    row->blockBar = bar;

    GameObject* levelPanel = CreateObject("LevelPanel", &root);
    RectTransform* lr = EnsureRect(*levelPanel);
    lr->anchorMin = {0.72f, 0.7f};
    lr->anchorMax = {0.97f, 0.92f};
    lr->SetOffsets({0, 0}, {0, 0});
    row->itemLevelPanel = levelPanel;
    row->itemLevelText = AddLabel(*levelPanel, "LevelText", {0, 0}, {1, 1}, 30, TextAlignment::Center);

    GameObject* buy = CreateObject("UpgradeButton", &root);
    RectTransform* ur = EnsureRect(*buy);
    ur->anchorMin = {0.72f, 0.12f};
    ur->anchorMax = {0.97f, 0.64f};
    ur->SetOffsets({0, 0}, {0, 0});
    auto* buyImage = buy->AddComponent<Image>();
    buyImage->sprite = "ui/button_green";
    buyImage->type = Image::Type::Sliced;
    row->upgradeButton = buy->AddComponent<Button>();
    row->upgradeButton->targetGraphic = buyImage;
    row->itemPrice = AddLabel(*buy, "Price", {0, 0}, {1, 1}, 36, TextAlignment::Center);
    row->itemPrice->color = Color::White();
    // The listener holds a handle instead of the raw pointer, so a press that arrives after the
    // row is gone does nothing.
    Handle<UpgradeListItemBehaviour> h(row);
    row->upgradeButton->onClick.AddListener([h] {
        if (h) h->OnPurchasePressed();
    });
}

void RegisterUpgradesDialog() {
    ViewCatalogue::Register<UpgradesDialog>([](GameObject& root) {
        auto* dim = root.AddComponent<Image>();
        dim->color = {0, 0, 0, 0.6f};
        auto* dialog = root.AddComponent<UpgradesDialog>();
        dialog->openSound = "ui_dialog_open";
        dialog->closeSound = "ui_dialog_close";

        GameObject* box = CreateObject("Box", &root);
        // The offsets count from the corners, so the negative pair also points inwards: 40 units
        // free at the sides, 160 below and 220 above.
        EnsureRect(*box)->Stretch({40, 160}, {-40, -220});
        auto* boxImage = box->AddComponent<Image>();
        boxImage->sprite = "ui/panel";
        boxImage->type = Image::Type::Sliced;

        Text* title = AddLabel(*box, "Title", {0, 0.9f}, {1, 1}, 64, TextAlignment::Center);
        title->SetText("UPGRADES");

        GameObject* scroll = CreateObject("Scroll", box);
        EnsureRect(*scroll)->Stretch({30, 30}, {-30, -150});
        // Invisible, but it gives the scroll area a graphic of its own that can take a drag
        // starting between rows.
        scroll->AddComponent<Image>()->color = {0, 0, 0, 0};
        auto* scrollRect = scroll->AddComponent<ScrollRect>();
        scroll->AddComponent<RectMask2D>();

        GameObject* content = CreateObject("ListItemContainer", scroll);
        RectTransform* cr = EnsureRect(*content);
        // Anchored and pivoted at the top edge, so the content grows downwards as the size fitter
        // sets its height from the rows.
        cr->anchorMin = {0, 1};
        cr->anchorMax = {1, 1};
        cr->pivot = {0.5f, 1};
        cr->SetOffsets({0, -10}, {0, 0});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 16;
        layout->childForceExpandHeight = false;
        layout->childAlignment = ChildAlignment::UpperCenter;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scrollRect->content = cr;
        dialog->listItemContainer = content;
        dialog->listItemPrefab = Template{"UpgradeListItem", BuildUpgradeListItem};

        GameObject* close = CreateObject("CloseButton", box);
        RectTransform* xr = EnsureRect(*close);
        xr->anchorMin = xr->anchorMax = {1, 1};
        xr->anchoredPosition = {-40, -40};
        xr->sizeDelta = {110, 110};
        auto* closeImage = close->AddComponent<Image>();
        closeImage->sprite = "ui/close";
        auto* closeButton = close->AddComponent<Button>();
        closeButton->targetGraphic = closeImage;
        closeButton->onClick.AddListener([] { UpgradesDialog::Hide(); });
    });
}

}  // namespace cw
