#pragma once
// The generated scanner and parser of the Illustrator reader, as the reader
// drives them: one parse at a time, over the input given to the scanner.

#include <cstdio>

// 0 accepted, 1 syntax error, 2 parser stack exhausted.
int yyparse();
int yylex();
// The scanner reads file from its start state; End frees its buffer.
void IM_AiScannerBegin(std::FILE* file);
void IM_AiScannerEnd();
