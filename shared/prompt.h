// The Enter prompt and the two wait notices.
#pragma once

void press_enter_prompt();
void show_disk_wait();
void show_drawing_wait();
