#include "client/king/InstallKing.h"

#include "client/Services.h"
#include "client/king/KingAnswers.h"

namespace client {

void installKing() { services().answers.add(registerKingAnswers); }

}  // namespace client
