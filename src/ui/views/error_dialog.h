#pragma once
// The error popup: shows an error text in debug builds of the game only (the debug mode
// is off unless a developer switches it on), so error paths can call it freely.
#include <string>

#include "ui/views/dialog_view.h"

namespace cw {

class Text;
class Button;

class ErrorDialog : public DialogView<ErrorDialog> {
public:
    Text* errorText = nullptr;
    Button* closeButton = nullptr;

    static inline std::string errorString;
    static inline std::string publicErrorString;
    static inline bool _debugMode = false;

    // Shows the message when the debug mode is on; otherwise nothing happens.
    static void Error(const std::string& message);

    void OnOpened() override;
    void OnClosePressed() { Hide(); }
};

// Registers the popup's built-in template with the view catalogue.
void RegisterErrorDialog();

}  // namespace cw
