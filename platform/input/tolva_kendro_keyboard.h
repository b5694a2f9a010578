// Android key codes of the console keyboard's keys, whose state counts as
// buttons of player 0, and the same keys with their names in declaration
// order (the order the keyboard pass reads them). EQUAL and PLUS share a key.
#pragma once

#include <array>

#define KIVO_TOLVA_KENDRO_KEYS(KEY) \
  KEY(A, 29) KEY(B, 30) KEY(C, 31) KEY(D, 32) KEY(E, 33) KEY(F, 34) KEY(G, 35) KEY(H, 36) KEY(I, 37) KEY(J, 38) \
  KEY(K, 39) KEY(L, 40) KEY(M, 41) KEY(N, 42) KEY(O, 43) KEY(P, 44) KEY(Q, 45) KEY(R, 46) KEY(S, 47) KEY(T, 48) \
  KEY(U, 49) KEY(V, 50) KEY(W, 51) KEY(X, 52) KEY(Y, 53) KEY(Z, 54) KEY(ALT, 57) KEY(BACK, 4) \
  KEY(BACK_SLASH, 73) KEY(BACK_SPACE, 67) KEY(CAPLOCK, 115) KEY(COLON, 74) KEY(COMMA, 55) \
  KEY(DELETE, 112) KEY(DOWN_ARROW, 20) KEY(ENTER, 66) KEY(EQUAL, 70) KEY(ESCAPE, 111) \
  KEY(FORWARD_SLASH, 76) KEY(FUNCTION_1, 131) KEY(FUNCTION_2, 132) KEY(FUNCTION_3, 133) \
  KEY(FUNCTION_4, 134) KEY(FUNCTION_5, 135) KEY(FUNCTION_6, 136) KEY(FUNCTION_7, 137) \
  KEY(FUNCTION_8, 138) KEY(FUNCTION_9, 139) KEY(FUNCTION_10, 140) KEY(FUNCTION_11, 141) \
  KEY(FUNCTION_12, 142) KEY(INSERT, 124) KEY(LEFT_ARROW, 21) KEY(LEFT_BRACKET, 71) \
  KEY(LEFT_CONTROL, 113) KEY(LEFT_SHIFT, 59) KEY(MINUS, 69) KEY(NUMBER_1, 8) KEY(NUMBER_2, 9) \
  KEY(NUMBER_3, 10) KEY(NUMBER_4, 11) KEY(NUMBER_5, 12) KEY(NUMBER_6, 13) KEY(NUMBER_7, 14) \
  KEY(NUMBER_8, 15) KEY(NUMBER_9, 16) KEY(NUMBER_0, 7) KEY(PERIOD, 56) KEY(PLUS, 70) KEY(QUOTE, 75) \
  KEY(RIGHT_ARROW, 22) KEY(RIGHT_BRACKET, 72) KEY(RIGHT_SHIFT, 60) KEY(SPACE, 62) KEY(TILDA, 68) \
  KEY(UP_ARROW, 19)

class TolvaKendroKeyboard {
 public:
#define KIVO_TOLVA_KENDRO_KEY(name, code) static constexpr int name = code;
  KIVO_TOLVA_KENDRO_KEYS(KIVO_TOLVA_KENDRO_KEY)
#undef KIVO_TOLVA_KENDRO_KEY

  struct NamedKey {
    const char* name;
    int code;
  };
  static constexpr int KEY_COUNT = 76;
  static constexpr std::array<NamedKey, KEY_COUNT> KEYS = {{
#define KIVO_TOLVA_KENDRO_KEY(name, code) {#name, code},
      KIVO_TOLVA_KENDRO_KEYS(KIVO_TOLVA_KENDRO_KEY)
#undef KIVO_TOLVA_KENDRO_KEY
  }};
};
