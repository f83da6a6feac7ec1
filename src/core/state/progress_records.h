#pragma once
// Saved progress of tasks, daily quests, abilities and missions (the plain saved fields;
// the managers that work on them live with their subsystems).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/json_record.h"

namespace cw {

// One task and its progress.
struct Task {
    int taskId = 0;  // index of its task record
    bool taskComplete = false;
    bool taskRewardCollected = false;
    int chickenId = -1;  // -1: about no particular chicken
    std::string title;
    int _currentLevel = 0;  // progress
    int _numLevels = 0;     // target
    bool _isDailyQuestTask = false;

    int TaskId() const { return taskId; }
    int ChickenId() const { return chickenId; }
    const std::string& Title() const { return title; }
    int CurrentLevel() const { return _currentLevel; }
    int NumLevels() const { return _numLevels; }
};
CW_JSON_RECORD(Task, taskId, taskComplete, taskRewardCollected, chickenId, title, _currentLevel, _numLevels,
               _isDailyQuestTask)

struct TaskSaveData {
    std::vector<Task> tasks;             // one per regular task record; entry i has task id i
    int64_t _nextDailyGiftDateTime = 0;  // binary date (UTC)
    std::vector<bool> dailyGiftDays = std::vector<bool>(7, false);  // the daily-gift week

    // Slots of the current task of each kind.
    static constexpr int DAILY_GIFT_TASK_INDEX = 0;
    static constexpr int CHICKEN_TASK_INDEX = 1;
    static constexpr int EGG_TASK_INDEX = 2;
    static constexpr int GOLD_TASK_INDEX = 3;
    static constexpr int ROOM_TASK_INDEX = 4;
    static constexpr int MISSION_TASK_INDEX = 5;
    static constexpr int ROAST_TASK_INDEX = 6;
    static constexpr int BUY_CHICKEN_TASK_INDEX = 7;

    platform::DateTime NextDailyGiftDateTime() const {
        return platform::DateTime::FromBinary(_nextDailyGiftDateTime);
    }
    void SetNextDailyGiftDateTime(const platform::DateTime& t) { _nextDailyGiftDateTime = t.ToBinary(); }
};
CW_JSON_RECORD(TaskSaveData, tasks, _nextDailyGiftDateTime, dailyGiftDays)

struct DailyQuest {
    int dailyQuestId = 0;  // databaseId of its quest record
    bool rewardGiven = false;
    bool questComplete = false;
    int64_t dailyQuestStartTime = 0;  // binary date (UTC)
    int64_t rewardStartTime = 0;      // binary date (UTC)
    bool rewardedAdWatched = false;
    std::vector<Task> tasks;
    bool questActive = false;
};
CW_JSON_RECORD(DailyQuest, dailyQuestId, rewardGiven, questComplete, dailyQuestStartTime, rewardStartTime,
               rewardedAdWatched, tasks, questActive)

struct DailyQuestSaveData {
    std::vector<DailyQuest> dailyQuests;           // one per quest record, in database order
    float questRewardChickenAwakeSecondsLeft = 0;  // unspent extra awake time

    float QuestRewardChickenAwakeSecondsLeft() const { return questRewardChickenAwakeSecondsLeft; }
};
CW_JSON_RECORD(DailyQuestSaveData, dailyQuests, questRewardChickenAwakeSecondsLeft)

// Charges of one ability.
struct Ability {
    int abilityId = 0;
    int numberOfItems = 0;

    Ability() = default;
    explicit Ability(int id) : abilityId(id) {}
    int AbilityId() const { return abilityId; }
    int NumberOfItems() const { return numberOfItems; }
};
CW_JSON_RECORD(Ability, abilityId, numberOfItems)

struct AbilitySaveData {
    std::vector<Ability> abilities;  // one per ability type
};
CW_JSON_RECORD(AbilitySaveData, abilities)

// Mission levels.
struct MissionSaveData {
    int hyperactiveCurrentLevel = 1;
    int hyperactiveMaxLevelReached = 1;
    int chickensGoBoomCurrentLevel = 1;
    int chickensGoBoomMaxLevelReached = 1;
    int chickHuntCurrentLevel = 1;
    int chickHuntMaxLevelReached = 1;
};
CW_JSON_RECORD(MissionSaveData, hyperactiveCurrentLevel, hyperactiveMaxLevelReached,
               chickensGoBoomCurrentLevel, chickensGoBoomMaxLevelReached, chickHuntCurrentLevel,
               chickHuntMaxLevelReached)

}  // namespace cw
