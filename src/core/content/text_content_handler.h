#pragma once
// Writes a localised text into the text label on its object when the object is created,
// and removes itself on its first frame.
#include <memory>

#include "core/content/small_records.h"
#include "engine/object.h"

namespace cw {

class TextContentHandler : public Component {
public:
    TextContentHandler() = default;
    explicit TextContentHandler(std::shared_ptr<const TextContentData> content)
        : textContent(std::move(content)) {}

    std::shared_ptr<const TextContentData> textContent;  // designer-set

    void Awake() override;
    void Start() override;
};

}  // namespace cw
