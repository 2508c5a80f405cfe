// Prints the page's window as the program shows it at start, for the page's
// build to write into index.html and page.css (under Node):
//   page_markup title | body | style | wide-query | side-query
// Usage: page_markup title | body | style | wide-query | side-query

#include "page_markup.h"

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    const std::string part = argc == 2 ? argv[1] : "";
    const ui::PageMarkup markup;
    if (part == "title") {
        std::cout << markup.Title() << '\n';
    } else if (part == "body") {
        std::cout << markup.Body();
    } else if (part == "style") {
        std::cout << markup.StyleSheet();
    } else if (part == "wide-query") {
        std::cout << ui::PageMarkup::WideQuery() << '\n';
    } else if (part == "side-query") {
        std::cout << ui::PageMarkup::SideBySideQuery() << '\n';
    } else {
        std::cerr << "usage: page_markup title | body | style | wide-query | side-query\n";
        return 2;
    }
    return 0;
}
