/*
 * Grades a win by the first rule that fits, skipped wins foremost.
 */
#include "level/StarGrade.h"

namespace game {

int StarGrade::Of(const Win& win) {
    if (win.skipped) return 0;
    if (win.hintBought) return 1;
    return win.par > 0 && win.strokes <= win.par ? kMax : 2;
}

}  // namespace game
