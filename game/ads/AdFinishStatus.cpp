/*
 * Gives a status its fixed text; a value outside the enumeration reads as "Failed", so the result
 * is never null.
 */
#include "ads/AdFinishStatus.h"

namespace game {

const char* AdFinishStatusName(AdFinishStatus status) {
    switch (status) {
        case AdFinishStatus::Failed:
            return "Failed";
        case AdFinishStatus::Skipped:
            return "Skipped";
        case AdFinishStatus::Finished:
            return "Finished";
    }
    return "Failed";
}

}  // namespace game
