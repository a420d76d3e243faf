#pragma once
#include <string>

namespace client {

class AnswerTable;
class NetworkClass;

// The login answer and the account form's answers: authorization, changeProfile, changeAccount,
// newAccount, checkLoginUniqueResponse.
void registerSessionAnswers(AnswerTable& responses, NetworkClass& link);

// Opens the page a too-old client updates from: the default web site for an empty address, the
// address itself only when it is https or a store link.
void openUpdatePage(NetworkClass& link, const std::string& url);

}  // namespace client
