#pragma once
#include <string>
#include <vector>

// The font families installed at this moment, each once, sorted without
// regard to case (what a font menu lists). Empty when fontconfig finds none.
std::vector<std::string> availableFonts();
