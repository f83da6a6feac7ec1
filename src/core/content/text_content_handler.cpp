#include "core/content/text_content_handler.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/text.h"

namespace cw {

void TextContentHandler::Awake() {
    if (!textContent) {
        Log::Error("did not find text content at:" + gameObject().name);
    } else if (Text* label = GetComponent<Text>()) {
        label->SetText(textContent->GetContent());
    }
}

// Removed on its first frame rather than in Awake: an object built outside a frame would
// free the handler while the engine is still waking it.
void TextContentHandler::Start() {
    Destroy(this);
}

}  // namespace cw
