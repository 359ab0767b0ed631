#include "GameHost.h"
#include "Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::ParseOptions(argc, argv, options)) return *status;
    return app::RunGame(options);
}
