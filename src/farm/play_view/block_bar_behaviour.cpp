/*
 * Draws a row of blocks that can be filled in several layers, each painting over the one below in
 * its own colour. The setters store the counts and call UpdateUI, which finds the current layer
 * and rebuilds the block objects. The stored total is per layer while the filled count runs across
 * the layers, so set the layer count first, then the total, then the fill.
 */
#include "farm/play_view/block_bar_behaviour.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/ui.h"

namespace cw {

void BlockBarBehaviour::Start() {
    UpdateUI();
}

void BlockBarBehaviour::SetNumBlocksTotal(int value) {
    const int layers = totalNumberOfStackedBlockLevels;
    if (layers > 1) {
        if (value % layers > 0)
            Log::Error(
                Str("NumBlocksTotal: value % totalNumberOfStackedBlockLevels > 0: ", value % layers,
                    ". You have to use a NumBlocksTotal value that is cleanly (no decimals) divisible by "
                    "totalNumberOfStackedBlockLevels: ",
                    layers));
        // With 3 layers, 12 gives 4 blocks a row; 13 is reported and gives 4 as well.
        numBlocksTotal_ = value / layers;
    } else {
        numBlocksTotal_ = value;
    }
    UpdateUI();
}

void BlockBarBehaviour::SetNumBlocksFilled(int amt) {
    const int layers = std::max(1, totalNumberOfStackedBlockLevels);
    const int top = layers > 1 ? layers * numBlocksTotal_ : numBlocksTotal_;
    // With 4 blocks a row and 3 layers the fill is held to 0..12.
    numBlocksFilled = std::clamp(amt, 0, std::max(0, top));
    UpdateUI();
}

Color BlockBarBehaviour::GetCurrentFillColor(int k) const {
    if (k < 0 || k >= static_cast<int>(blockColorByLevel.size())) {
        Log::Error(Str("BlockBarBehaviour.GetCurrentFillColor: invalid _currentBlockColorLevelIndex: ", k));
        return {0, 1, 0, 1};
    }
    return blockColorByLevel[static_cast<size_t>(k)];
}

Color BlockBarBehaviour::GetCurrentFillColorForPreviousBlock(int k) const {
    if (k == 0) return blockColorEmpty;
    if (k - 1 < 0 || k - 1 >= static_cast<int>(blockColorByLevel.size())) {
        Log::Error(Str(
            "BlockBarBehaviour.GetCurrentFillColorForPreviousBlock: invalid _currentBlockColorLevelIndex: ",
            k));
        return {0, 1, 0, 1};
    }
    return blockColorByLevel[static_cast<size_t>(k - 1)];
}

void BlockBarBehaviour::UpdateUI() {
    int filled = numBlocksFilled;
    int k = 0;
    if (totalNumberOfStackedBlockLevels > 1 && filled > numBlocksTotal_) {
        // Without blocks in a row the loop below would never end.
        if (numBlocksTotal_ <= 0) {
            Log::Error("FATAL ERROR. BlockBarBehaviour.UpdateUI: numBlocksTotal <= 0");
            return;
        }
        // With 4 a row, 9 filled leaves 1 block at level 2 over three of level 1. Exactly 8 stays
        // a full row at level 1.
        while (filled > numBlocksTotal_) {
            filled -= numBlocksTotal_;
            ++k;
        }
    }
    for (auto& h : made_)
        if (GameObject* o = h.get()) Destroy(o);
    made_.clear();
    blocks_.clear();
    const Color fill = GetCurrentFillColor(k);
    const Color rest = GetCurrentFillColorForPreviousBlock(k);
    for (int i = 0; i < numBlocksTotal_; ++i) {
        // Only the last filled block is enlarged; with nothing filled, none is.
        Block b{i < filled ? fill : rest, i < filled && i == filled - 1};
        blocks_.push_back(b);
        GameObject* o = blockPrefab.build ? Instantiate(blockPrefab, &gameObject())
                                          : CreateObject("Block", &gameObject());
        auto* rt = EnsureRect(*o);
        if (!blockPrefab.build) rt->sizeDelta = {14, 14};
        Image* img = o->GetComponent<Image>();
        if (!img) img = o->AddComponent<Image>();
        img->color = b.color;
        if (b.enlarged) o->transform.localScale = {1, 1.5f, 1};
        made_.emplace_back(o);
    }
}

}  // namespace cw
