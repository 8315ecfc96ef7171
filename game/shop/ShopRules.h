#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/account/Inventar.h"

namespace vexa {

/// The rules of the item shop, the cases and the career screens that need no scene: which
/// buttons a tile shows, what a typed count buys, what opening a case costs, how the reel's
/// chances read and how the top list is ordered and written.
namespace shoprules {

/// What a tile's open button does after a redraw.
enum class OpenButton : std::uint8_t { unchanged, hidden, shown };

struct TileButtons {
    bool buy = false;
    OpenButton open = OpenButton::unchanged;
};

/// The buy and open buttons of a tile. `hasOpenButton` tells whether the tile has an open button.
TileButtons tileButtons(bool owned, bool isCase, bool buyWanted, bool hasOpenButton);

/// The count a typed text asks for: a whole number, or 0 for anything else (also one that does
/// not fit 32 bits).
std::int32_t typedCount(std::string_view text);
/// The count the quantity slider gives: 1 at its left end, 101 at its right.
std::int32_t sliderCount(float slider);
/// The price of `count` items at `price` each, in 64 bits so that it cannot wrap.
std::int64_t total(std::int32_t count, std::int32_t price);
/// Whether a purchase of `count` may be sent with `money`: at least one item, and money enough.
enum class BuyCheck : std::uint8_t { nothing, bank, send };
BuyCheck checkPurchase(std::int32_t count, std::int32_t price, std::int64_t money);

/// The state of the case dialog's two buttons for a case owned `owned` times.
struct CaseButtons {
    bool hasKey = false;        ///< no key needed, or one is owned along with the case
    bool open = false;          ///< `btn`: open an owned case
    bool pay = false;           ///< `btnPay`: buy the case, or open it for money without a key
    bool payIsPrice = false;    ///< the pay button shows the case's price (not owned)
    bool payIsOpening = false;  ///< the pay button shows the opening price (owned, no key)
};
CaseButtons caseButtons(std::int32_t owned, bool keyNeeded, std::int32_t keyCount, std::int32_t casePrice);
/// The money that opening takes: the opening price only when there is no key.
std::int32_t openingCharge(bool hasKey, float unboxPrice);

/// The chance every reel cell shows: 100 / count rounded, halves to even, and "%".
std::string reelChance(std::size_t count);
/// Where the reel stops: the first cell that holds the prize, or the first cell.
std::size_t stopCell(const std::vector<FastInventar>& cells, const FastInventar& prize);

/// The short experience text: 999, "1 K", "2 M", "3 G".
std::string megaExpString(std::int32_t exp);
/// Kills per death with two decimals; "0.00" without deaths.
std::string killRatio(std::int32_t kills, std::int32_t deaths);

/// One player of the top list.
struct TopRecord {
    std::string uid;
    std::string name;
    std::int32_t exp = 0;
    std::int32_t kills = 0;
};
/// The records of a top-list answer, in its order; rows without a name are left out and an
/// experience that does not read is 0. Throws on text that is not JSON.
std::vector<TopRecord> parseTop(std::string_view answer);
/// Sorted by experience, most first, and cut to the rows the list shows.
inline constexpr std::size_t kTopRows = 300;
std::vector<TopRecord> topRows(std::vector<TopRecord> records);
/// The medal sprite of a place counted from 1; empty from the fourth place on.
std::string medalOf(std::size_t place);

}  // namespace shoprules
}  // namespace vexa
