/*
 * Gives a piece's row bonus: 4 rows make 16, then 160.
 */
#include "modes/game_step.h"

namespace briko {

std::int16_t RowsBonus(std::int16_t rows) {
  return CheckedMul<std::int16_t>(CheckedMul<std::int16_t>(rows, rows), 10);
}

}  // namespace briko
