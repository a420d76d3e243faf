#pragma once

namespace client {

class AnswerContext;

// The tutorial's own answer: setHeroLoginInTutorialResponse, the server's word on the king's name
// given in the name form.
void registerTutorialAnswers(const AnswerContext& answers);

}  // namespace client
