// The terminal display of a plot: the page rasterised to the terminal's size
// and printed with libchafa in the best mode the terminal offers.
#pragma once

#include "platform/plot.h"

namespace flowdesk {

// Character rows and columns of the terminal on standard output (25 x 80
// when it cannot be asked).
void terminal_cells(int& rows, int& cols);

// Clear the terminal and show the plot on it.
void show_plot_on_terminal(const DisplayList& list);

// Take down what show_plot_on_terminal left (an image, a hidden cursor).
void clear_plot_from_terminal();

}  // namespace flowdesk
