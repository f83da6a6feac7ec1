/*
 * Checks the handler that writes text content into a label and the data manager base class that
 * obtains its state and database through a static link. Each test builds objects in a headless
 * engine and runs a frame to let the components start, then reads the results and the log.
 */
#include <gtest/gtest.h>

#include "core/content/abstract_data_manager.h"
#include "core/content/item_database.h"
#include "core/content/text_content_handler.h"
#include "engine/ui/text.h"
#include "support/headless.h"

namespace cw {
namespace {

class ContentComponents : public test::HeadlessTest {};

TEST_F(ContentComponents, TextContentIsWrittenOnceAndTheHandlerGoes) {
    auto content = std::make_shared<TextContentData>();
    content->content = {"Eggs collected"};
    // The label text is set before the handler is added, so the final text shows that the handler
    // replaced it.
    Template t{"Label", [content](GameObject& root) {
                   root.AddComponent<Text>()->SetText("placeholder");
                   root.AddComponent<TextContentHandler>(content);
               }};
    GameObject* obj = engine.Instantiate(t);
    Frame();
    EXPECT_EQ(obj->GetComponent<Text>()->text, "Eggs collected");
    EXPECT_EQ(obj->GetComponent<TextContentHandler>(), nullptr);
}

TEST_F(ContentComponents, MissingTextContentLeavesTheLabel) {
    GameObject* obj = engine.CreateObject("GoalLabel");
    obj->AddComponent<Text>()->SetText("as designed");
    obj->AddComponent<TextContentHandler>();
    Frame();
    EXPECT_EQ(obj->GetComponent<Text>()->text, "as designed");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "did not find text content at:GoalLabel"));
    TextContentData none;
    EXPECT_EQ(none.GetContent(), "");
}

// Makes the initialisation check callable from the test; the name passed in reappears in the
// warning.
struct ProbeManager : AbstractDataManager {
    bool Work() { return IsInitialized("Work"); }
};

TEST_F(ContentComponents, DataManagerNeedsStateAndDatabase) {
    // Cleared before the component exists, so that its first attempt to initialise finds no link.
    AbstractDataManager::controllerLink = nullptr;
    auto* m = engine.CreateObject("Manager")->AddComponent<ProbeManager>();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR AbstractDataManager.Init: given itemDatabase null."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR AbstractDataManager.Init: given gameState null."));
    EXPECT_FALSE(m->Work());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "WARNING AbstractDataManager.IsInitialized Work: not initialized!"));

    ItemDatabase db;
    // This is not a GameState, so nothing reached through the link may read from it.
    GameState* fakeState = reinterpret_cast<GameState*>(&db);  // only its address is passed on
    AbstractDataManager::controllerLink = [&](GameState*& s, ItemDatabase*& d) {
        s = fakeState;
        d = &db;
        return true;
    };
    // No frame runs in between, so the new attempt comes from the check itself.
    EXPECT_TRUE(m->Work());  // one more attempt succeeds
    // The lambda holds references to locals of this test and must not outlive it in the static
    // link.
    AbstractDataManager::controllerLink = nullptr;
}

}  // namespace
}  // namespace cw
