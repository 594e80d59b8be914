/*
 * Gives the abstract byte stream's virtual destructor its out-of-line definition.
 */
#include "DB_Stream.h"

DB_Stream::~DB_Stream() = default;
