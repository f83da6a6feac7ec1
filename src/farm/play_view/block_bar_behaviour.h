#pragma once
// BlockBarBehaviour: a row of small blocks that shows a level, optionally in stacked
// colour layers (each full row moves on to the next colour).
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace cw {

class BlockBarBehaviour : public Component {
public:
    int numBlocksFilled = 0;
    Color blockColorEmpty{0.5f, 0.5f, 0.5f, 1};
    Template blockPrefab;  // one block (an Image); a default square when empty
    int totalNumberOfStackedBlockLevels = 1;
    std::vector<Color> blockColorByLevel{
        {0, 1, 0, 1}, {1, 235.f / 255, 4.f / 255, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}};

    int NumBlocksTotal() const { return numBlocksTotal_; }
    void SetNumBlocksTotal(int value);
    void SetNumBlocksFilled(int amt);

    struct Block {
        Color color;
        bool enlarged = false;
    };
    // The blocks drawn last, in order.
    const std::vector<Block>& blocks() const { return blocks_; }

    void Start() override;

private:
    void UpdateUI();
    Color GetCurrentFillColor(int level) const;
    Color GetCurrentFillColorForPreviousBlock(int level) const;

    int numBlocksTotal_ = 5;
    std::vector<Block> blocks_;
    std::vector<Handle<GameObject>> made_;
};

}  // namespace cw
