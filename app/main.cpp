#include "engine/core/Log.h"

int main() {
    engine::Log::Info("inkguard");
    return 0;
}
