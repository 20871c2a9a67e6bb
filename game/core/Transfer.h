#pragma once
// How an amount on its way reaches its stock: a loss at once, a gain in
// steps that grow with what is left (5 from 24, 4 from 18, 3 from 12, 2 from
// 6, else 1). Culture stops at a technology's need: what is left waits until
// one has been chosen (it may pass the need by up to 4).
namespace game {

struct Transfer {
    // The step of a pending gain.
    static int Step(int pending);
    // One transfer step of pending into stock; with need (culture), nothing
    // moves while the stock has reached it. False when nothing moved.
    static bool One(int& stock, int& pending, const int* need);
    // Transfer steps until nothing is left or the need stops them.
    static void Complete(int& stock, int& pending, const int* need);
};

}  // namespace game
