// CalcFont32Metrics: the advance in pixels of every character code of the
// keypad font CalcFont32, indexed by code, 256 entries.
//
// Every cell is 19 wide and every code advances by it, except tab, line
// feed and carriage return, which advance 0. The table measures nothing
// else: no kerning, no line height.
#pragma once

extern const unsigned char CalcFont32Metrics[];
extern const int CalcFont32Metrics_size;  // 256
