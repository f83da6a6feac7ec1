/*
 * Shows an error message in a popup when the debug flag is set. Error stores the message in a
 * static string and calls Show, and OnOpened copies the string into the label, so the caller needs
 * no dialog object. The registered builder creates the dimmed backdrop, the box, the label and the
 * OK button, which closes the dialog.
 */
#include "ui/views/error_dialog.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace cw {

void ErrorDialog::Error(const std::string& message) {
    if (!_debugMode) return;
    // Has to be set before Show, because OnOpened reads it. There is one string for the class, so
    // a later message replaces an earlier one.
    errorString = message;
    Show();
}

void ErrorDialog::OnOpened() {
    DialogView<ErrorDialog>::OnOpened();
    if (errorText) errorText->SetText(errorString);
}

void RegisterErrorDialog() {
    ViewCatalogue::Register<ErrorDialog>([](GameObject& root) {
        auto* dim = root.AddComponent<Image>();
        dim->color = {0, 0, 0, 0.6f};
        auto* dialog = root.AddComponent<ErrorDialog>();

        GameObject* box = CreateObject("Box", &root);
        auto* boxRect = EnsureRect(*box);
        boxRect->sizeDelta = {900, 700};
        auto* boxImage = box->AddComponent<Image>();
        boxImage->sprite = "ui/panel";
        boxImage->type = Image::Type::Sliced;

        GameObject* label = CreateObject("ErrorText", box);
        // The 200 units left free at the bottom hold the button, which is 120 high and placed 100
        // above the box's lower edge.
        EnsureRect(*label)->Stretch({60, 200}, {-60, -60});
        auto* text = label->AddComponent<Text>();
        text->color = Color::Black();
        text->fontSize = 40;
        // Long messages shrink from 40 down to 20 to fit the label.
        text->enableAutoSizing = true;
        text->fontSizeMin = 20;
        text->fontSizeMax = 40;
        text->alignment = TextAlignment::Center;
        dialog->errorText = text;

        GameObject* close = CreateObject("CloseButton", box);
        auto* closeRect = EnsureRect(*close);
        closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
        closeRect->anchoredPosition = {0, 100};
        closeRect->sizeDelta = {360, 120};
        auto* closeImage = close->AddComponent<Image>();
        closeImage->sprite = "ui/button";
        auto* button = close->AddComponent<Button>();
        button->targetGraphic = closeImage;
        GameObject* closeLabel = CreateObject("Label", close);
        EnsureRect(*closeLabel)->Stretch();
        auto* closeText = closeLabel->AddComponent<Text>();
        closeText->text = "OK";
        closeText->alignment = TextAlignment::Center;
        dialog->closeButton = button;
        Handle<ErrorDialog> h(dialog);
        button->onClick.AddListener([h] {
            if (h) h->OnClosePressed();
        });
    });
}

}  // namespace cw
