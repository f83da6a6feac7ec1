#pragma once
// The upgrades dialog: one row per global upgrade, with its level blocks, price and buy
// button.
#include <vector>

#include "engine/engine.h"
#include "ui/views/dialog_view.h"

namespace cw {

class Button;
class Image;
class Text;
struct UpgradeItem;

class UpgradeListItemBehaviour : public Component {
public:
    GameObject* blockBar = nullptr;  // holds maxLevel blocks, currentLevel of them filled
    Text* itemTitle = nullptr;
    Text* itemDescription = nullptr;
    Text* itemPrice = nullptr;
    Image* itemIcon = nullptr;
    Image* itemShadow = nullptr;
    Button* upgradeButton = nullptr;
    GameObject* itemLevelPanel = nullptr;
    Text* itemLevelText = nullptr;
    bool showItemLevel = false;  // designer
    Color blockFilledColor{0.98f, 0.76f, 0.18f, 1};
    Color blockEmptyColor{0.45f, 0.33f, 0.24f, 0.5f};
    UpgradeItem* item = nullptr;

    void SetItem(UpgradeItem* toItem) { item = toItem; }
    void UpdateUI();
    void OnPurchasePressed();
    void Update() override;

    const std::vector<Image*>& blocks() const { return blocks_; }

private:
    // Binds the type from the stored index; false (and the row hidden) outside the content.
    bool Rebind();
    void UpdateBlocks(int maxLevel, int level);
    std::vector<Image*> blocks_;
};

class UpgradesDialog : public DialogView<UpgradesDialog> {
public:
    GameObject* listItemContainer = nullptr;
    Template listItemPrefab;  // the row template

    void OnOpened() override;
    void OnClosed() override;
    // Rebuilds the rows from the saved upgrade list.
    void UpdateList();
    void UpdateListRightAway() { UpdateList(); }

    std::vector<UpgradeListItemBehaviour*> Rows() const;

private:
    Routine UpdateListAtEndOfFrame();
};

// Registers the dialog's template (and its row template) with the view catalogue.
void RegisterUpgradesDialog();
// Builds one row under a parent (the dialog's row template).
void BuildUpgradeListItem(GameObject& root);

}  // namespace cw
