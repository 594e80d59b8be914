// The one source of a target that builds a precompiled header shared by
// other targets (see celvane_precompile); it has nothing of its own.
