#include "app/AppOptions.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    return 0;
}
