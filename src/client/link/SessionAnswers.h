#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// The login answer and the account form's answers: authorization, changeProfile, changeAccount,
// newAccount, checkLoginUniqueResponse.
void registerSessionAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
