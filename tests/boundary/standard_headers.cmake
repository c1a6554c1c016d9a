# The C++ standard library headers game-side code may include; anything else in angle brackets
# is a third-party or system header and belongs behind src/platform.
set(SKID_STANDARD_HEADERS
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits cmath compare complex concepts condition_variable coroutine csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cwchar deque exception execution filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
  iterator limits list locale map memory memory_resource mutex new numbers numeric optional
  ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location span
  sstream stack stdexcept streambuf string string_view system_error thread tuple type_traits
  typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)
