#include "pc/harness/key_names.h"

namespace pc {
namespace harness {
namespace {

struct KeyName {
  const char* name;
  ScanKey key;
};

// clang-format off
const KeyName key_names[] = {
  // name         extended  make code
  {"esc",         {false,   0x01}},
  {"1",           {false,   0x02}},
  {"2",           {false,   0x03}},
  {"3",           {false,   0x04}},
  {"4",           {false,   0x05}},
  {"5",           {false,   0x06}},
  {"6",           {false,   0x07}},
  {"7",           {false,   0x08}},
  {"8",           {false,   0x09}},
  {"9",           {false,   0x0A}},
  {"0",           {false,   0x0B}},
  {"minus",       {false,   0x0C}},
  {"equals",      {false,   0x0D}},
  {"backspace",   {false,   0x0E}},
  {"tab",         {false,   0x0F}},
  {"q",           {false,   0x10}},
  {"w",           {false,   0x11}},
  {"e",           {false,   0x12}},
  {"r",           {false,   0x13}},
  {"t",           {false,   0x14}},
  {"y",           {false,   0x15}},
  {"u",           {false,   0x16}},
  {"i",           {false,   0x17}},
  {"o",           {false,   0x18}},
  {"p",           {false,   0x19}},
  {"lbracket",    {false,   0x1A}},
  {"rbracket",    {false,   0x1B}},
  {"enter",       {false,   0x1C}},
  {"lctrl",       {false,   0x1D}},
  {"a",           {false,   0x1E}},
  {"s",           {false,   0x1F}},
  {"d",           {false,   0x20}},
  {"f",           {false,   0x21}},
  {"g",           {false,   0x22}},
  {"h",           {false,   0x23}},
  {"j",           {false,   0x24}},
  {"k",           {false,   0x25}},
  {"l",           {false,   0x26}},
  {"semicolon",   {false,   0x27}},
  {"apostrophe",  {false,   0x28}},
  {"grave",       {false,   0x29}},
  {"lshift",      {false,   0x2A}},
  {"hash",        {false,   0x2B}},
  {"z",           {false,   0x2C}},
  {"x",           {false,   0x2D}},
  {"c",           {false,   0x2E}},
  {"v",           {false,   0x2F}},
  {"b",           {false,   0x30}},
  {"n",           {false,   0x31}},
  {"m",           {false,   0x32}},
  {"comma",       {false,   0x33}},
  {"period",      {false,   0x34}},
  {"slash",       {false,   0x35}},
  {"rshift",      {false,   0x36}},
  {"kp_star",     {false,   0x37}},
  {"lalt",        {false,   0x38}},
  {"space",       {false,   0x39}},
  {"capslock",    {false,   0x3A}},
  {"f1",          {false,   0x3B}},
  {"f2",          {false,   0x3C}},
  {"f3",          {false,   0x3D}},
  {"f4",          {false,   0x3E}},
  {"f5",          {false,   0x3F}},
  {"f6",          {false,   0x40}},
  {"f7",          {false,   0x41}},
  {"f8",          {false,   0x42}},
  {"f9",          {false,   0x43}},
  {"f10",         {false,   0x44}},
  {"numlock",     {false,   0x45}},
  {"scrolllock",  {false,   0x46}},
  {"kp7",         {false,   0x47}},
  {"kp8",         {false,   0x48}},
  {"kp9",         {false,   0x49}},
  {"kp_minus",    {false,   0x4A}},
  {"kp4",         {false,   0x4B}},
  {"kp5",         {false,   0x4C}},
  {"kp6",         {false,   0x4D}},
  {"kp_plus",     {false,   0x4E}},
  {"kp1",         {false,   0x4F}},
  {"kp2",         {false,   0x50}},
  {"kp3",         {false,   0x51}},
  {"kp0",         {false,   0x52}},
  {"kp_period",   {false,   0x53}},
  {"backslash",   {false,   0x56}},
  {"f11",         {false,   0x57}},
  {"f12",         {false,   0x58}},
  {"kp_enter",    {true,    0x1C}},
  {"rctrl",       {true,    0x1D}},
  {"kp_slash",    {true,    0x35}},
  {"ralt",        {true,    0x38}},
  {"home",        {true,    0x47}},
  {"up",          {true,    0x48}},
  {"pgup",        {true,    0x49}},
  {"left",        {true,    0x4B}},
  {"right",       {true,    0x4D}},
  {"end",         {true,    0x4F}},
  {"down",        {true,    0x50}},
  {"pgdn",        {true,    0x51}},
  {"insert",      {true,    0x52}},
  {"delete",      {true,    0x53}},
};

// Typed characters that are not their own key name.
const KeyName typed_punctuation[] = {
  // character    key
  {" ",           {false,   0x39}},  // space
  {"`",           {false,   0x29}},  // grave
  {"-",           {false,   0x0C}},  // minus
  {"=",           {false,   0x0D}},  // equals
  {"[",           {false,   0x1A}},  // lbracket
  {"]",           {false,   0x1B}},  // rbracket
  {";",           {false,   0x27}},  // semicolon
  {"'",           {false,   0x28}},  // apostrophe
  {"#",           {false,   0x2B}},  // hash
  {"\\",          {false,   0x56}},  // backslash
  {",",           {false,   0x33}},  // comma
  {".",           {false,   0x34}},  // period
  {"/",           {false,   0x35}},  // slash
};
// clang-format on

}  // namespace

bool find_key(const std::string& name, ScanKey& key) {
  for (const KeyName& k : key_names) {
    if (name == k.name) {
      key = k.key;
      return true;
    }
  }
  return false;
}

bool find_typed_key(char ch, ScanKey& key) {
  if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return find_key(std::string(1, ch), key);
  for (const KeyName& k : typed_punctuation) {
    if (k.name[0] == ch) {
      key = k.key;
      return true;
    }
  }
  return false;
}

}  // namespace harness
}  // namespace pc
