#pragma once
// The chicken shop: the dialog an empty nest's plus button opens, one row per chicken type,
// scrolled to the best chicken the player can buy for that nest.
#include <string>
#include <vector>

#include "core/money/money_value.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "ui/views/dialog_view.h"

namespace cw {

class Button;
class RectTransform;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
struct ChickData;

class SelectEggListItemBehaviour : public Component {
public:
    Handle<GameObject> itemSpriteContainer;
    Handle<Text> itemTitle, itemDescription, itemPrice, unlockedAtText;
    Handle<Button> buyButton;
    Handle<GameObject> lockedOverlay;
    Handle<Text> unlockedAtStars;

    const ChickData* type = nullptr;
    int index = 0;
    bool locked = false;            // the nest needs a higher star level
    bool lockedInThisRoom = false;  // not sold in this room
    MoneyValue eggPrice{Currency::SOFT, 1e9f};

    // Fills the row for a chicken type.
    void Setup(const ChickData* chickType, int chickIndex, int roomIndex, int nestStarLevel);
    bool Affordable() const;
    // Whether the buy button may be pressed now.
    bool CanBuy() const;
    void OnPurchasePressed();
    void Update() override;

private:
    void Refresh();
};

class SelectEggDialog : public DialogView<SelectEggDialog> {
public:
    Handle<GameObject> listItemContainer;
    Template listItemPrefab;
    Handle<ScrollRect> scrollRect;
    Handle<RectTransform> contentPanel;
    Handle<VerticalLayoutGroup> layoutGroup;

    const std::vector<Handle<SelectEggListItemBehaviour>>& rows() const { return rows_; }
    int bestRowIndex() const { return bestIndex_; }

    void OnOpened() override;
    void OnClosed() override;
    void OnBackPressed() override;

    // The row template and the dialog's widgets.
    static Template DefaultRowTemplate();
    static void Register();

private:
    void BuildRows();
    std::vector<Handle<SelectEggListItemBehaviour>> rows_;
    int bestIndex_ = 0;
    Handle<RectTransform> bestRect_;
};

}  // namespace cw
