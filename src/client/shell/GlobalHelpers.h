#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/shell/TableWalk.h"

// The small free functions every module of the client uses. The game's code knows them under the
// group names `table` and `string` and as plain globals; here they keep those names:
//
//   table.objectSize  -> client::table::objectSize      string.timeFormat   -> client::string::timeFormat
//   table.inArray     -> client::table::inArray         string.numberFormat -> client::string::numberFormat
//   table.clone       -> client::table::clone           string.length       -> client::string::length
//   getDate           -> client::getDate                string.cut          -> client::string::cut
//   round             -> client::round                  string.trim         -> client::string::trim
//   return_bytes      -> client::return_bytes           Sort, SortAsNum     -> client::Sort, client::SortAsNum
//   calculateAngle    -> client::calculateAngle         sortObject          -> client::sortObject
//   print_r           -> client::print_r
//
// Tables are nlohmann::json records (objects keyed by text, arrays as lists); texts are UTF-8 bytes in
// std::string. The six functions of `string` and getDate are guarded: a failure is reported under the
// function's own label ("string.timeFormat", "getDate", ...) and the call returns an empty result. The
// others let a failure (std::exception) pass to the guarded method that called them.
namespace client {

namespace table {

// Entries of an object or an array; 0 for anything else (null, a number, a text).
std::size_t objectSize(const nlohmann::json& t);

// Whether some value of t equals v, with no conversion (1 and "1" differ). Records and lists are equal
// only when they are the same node of the tree. Throws when t is neither an object nor an array.
bool inArray(const nlohmann::json& t, const nlohmann::json& v);

// One level of a table: the copy has its own keys and plain values, and shares the nested tables of
// its source, so a change made through the copy inside a nested table is a change of the source's.
//
//   auto units = client::table::clone(USER->fields["units"]);
//   units.erase("7");               // the source keeps "7"
//   units["3"]["count"] = 0;        // the source's unit "3" changes too
//
// Keys are texts; a list's entries are keyed "1", "2", "3". json values own their children, so a shared
// entry is looked up in the source by its key at each access: the source must outlive the copy, and a
// nested table the source replaces or drops later is seen (or missed) through the copy too, where the
// game's copy would keep the old one.
class ShallowCopy {
public:
    explicit ShallowCopy(nlohmann::json& source);

    std::size_t size() const { return entries_.size(); }
    bool contains(const std::string& key) const { return entries_.count(key) > 0; }
    // The entry under key: the copy's own value, or the source's nested table; a new key is a null own
    // value, as in a record.
    nlohmann::json& operator[](const std::string& key);
    void erase(const std::string& key) { entries_.erase(key); }
    // The keys in byte order.
    std::vector<std::string> keys() const;

private:
    nlohmann::json* sharedEntry(const std::string& key);

    nlohmann::json* source_;
    // An empty optional marks a nested table shared with the source.
    std::map<std::string, std::optional<nlohmann::json>> entries_;
};

// Throws when t is neither an object nor an array.
ShallowCopy clone(nlohmann::json& t);
ShallowCopy clone(nlohmann::json&& t) = delete;

}  // namespace table

namespace string {

// Duration in seconds (a number or a text holding one) as "MM:SS", "HH:MM:SS" or "DD:HH:MM:SS";
// "00:00" at or below zero. Empty text after a reported failure.
std::string timeFormat(const nlohmann::json& seconds);

// A number (or numeric text) in its short form: "999", "1.23K", "12.34K", "100.0K", "1.00M", "2500.0M".
// Digits are cut, never rounded up. Empty text after a reported failure.
std::string numberFormat(const nlohmann::json& number);

// Characters of a UTF-8 text: the bytes that are not continuation bytes (0x80-0xC1).
std::size_t length(std::string_view text);

// The first n characters (at least one, even for n below 1), or with `rest` what follows them.
// Bytes that start no character (stray continuation bytes, 0xF5-0xFF) are dropped.
std::string cut(std::string_view text, long long n = 1, bool rest = false);

// The text without leading and trailing space, tab, line feed, carriage return, vertical tab and form feed.
std::string trim(std::string_view text);

}  // namespace string

// The date of a message sent at `timeStamp` (whole seconds since the epoch, a number or numeric text):
// one hour is added, then it is written in the device's local time as "3/7/2015 09:05".
// Empty text after a reported failure (an absent or unreadable time stamp).
std::string getDate(const nlohmann::json& timeStamp);

// x cut to d decimals toward minus infinity: round(1.239, 2) == 1.23, round(-1.5) == -2.
double round(double x, int d = 0);

// The byte length of a text, zero-padded to at least six digits: "000037".
std::string return_bytes(std::string_view text);

// Walks in key order: text keys by their bytes ("1", "10", "2"), a list's positions 1, 2, 3.
TableWalk Sort(const nlohmann::json& t);

// Walks an object keyed by numbers written as text in numeric order ("1", "2", "10"), yielding each key
// as a number and the value under the number's plain text form ("01" yields 1 with a null value).
// Keys that are not numbers are skipped.
TableWalk SortAsNum(const nlohmann::json& t);

// Walks t in the order of `before`, which says whether the first entry goes before the second; by
// default the order of Sort. Entries the comparator holds equal come in no fixed order.
using EntryOrder = std::function<bool(const TableWalk::Entry& first, const TableWalk::Entry& second)>;
TableWalk sortObject(const nlohmann::json& t, const EntryOrder& before = nullptr);

// A walk reads its record at every step, so it cannot be made over a temporary one.
TableWalk Sort(const nlohmann::json&& t) = delete;
TableWalk SortAsNum(const nlohmann::json&& t) = delete;
TableWalk sortObject(const nlohmann::json&& t, const EntryOrder& before = nullptr) = delete;

// acos(|a| / |b|) in degrees, 0 to 90; NaN when |a| > |b| or b is 0.
double calculateAngle(double a, double b);

// Debug dump of a value to the log, one line per entry ("  [key] => value"), nested records indented
// with a closing "}" line. The values of "password" and "verifyHash" are never written.
void print_r(const nlohmann::json& value);

}  // namespace client
