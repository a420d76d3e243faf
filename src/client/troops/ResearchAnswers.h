#pragma once

namespace client {

class AnswerContext;

// The answers on research, bonuses, food, counters and resources: startResearchResponse,
// endResearchResponse (the research row ends and gives its queue slot back), getBonusQueue,
// expendFoodUnitsResponse, updateUserCountersResponse (the power the header shows) and
// updateResourcesValues. Each settles USER first, then reaches the panel, notifications, toasts and
// the open menu.
void registerResearchAnswers(const AnswerContext& answers);

}  // namespace client
