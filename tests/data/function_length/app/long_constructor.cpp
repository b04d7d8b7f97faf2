// A constructor whose body alone is short: its member initializers, a lambda and braces among them,
// make it run over the limit.
Form::Form(Owner& owner)
    : first(owner.Handle()),
      opened(owner, [this] {
          // The lambda's brace is the first one after the signature, and it opens inside the
          // initializer list, not at the body. A length count that took it for the start of the
          // body would end at the lambda's closing brace and see 4 lines; the braces of corners,
          // which open and close on one line, set the same trap. The lambda holds this while the
          // form is still being constructed, so a call made before the constructor ends could
          // reach members that are not yet initialized.
          Arrange();
          return true;
      }),
      corners{1, 2, 3},
      button0(u"button0", owner.Handle()),
      button1(u"button1", owner.Handle()),
      button2(u"button2", owner.Handle()),
      button3(u"button3", owner.Handle()),
      button4(u"button4", owner.Handle()),
      button5(u"button5", owner.Handle()),
      button6(u"button6", owner.Handle()),
      button7(u"button7", owner.Handle()),
      button8(u"button8", owner.Handle()),
      button9(u"button9", owner.Handle()),
      button10(u"button10", owner.Handle()),
      button11(u"button11", owner.Handle()),
      button12(u"button12", owner.Handle()),
      button13(u"button13", owner.Handle()),
      button14(u"button14", owner.Handle()),
      button15(u"button15", owner.Handle()),
      button16(u"button16", owner.Handle()),
      button17(u"button17", owner.Handle()),
      button18(u"button18", owner.Handle()),
      button19(u"button19", owner.Handle()),
      button20(u"button20", owner.Handle()),
      button21(u"button21", owner.Handle()),
      button22(u"button22", owner.Handle()),
      button23(u"button23", owner.Handle()),
      button24(u"button24", owner.Handle()),
      button25(u"button25", owner.Handle()),
      button26(u"button26", owner.Handle()),
      button27(u"button27", owner.Handle()),
      button28(u"button28", owner.Handle()),
      button29(u"button29", owner.Handle()),
      button30(u"button30", owner.Handle()),
      button31(u"button31", owner.Handle()),
      button32(u"button32", owner.Handle()),
      button33(u"button33", owner.Handle()),
      button34(u"button34", owner.Handle()),
      button35(u"button35", owner.Handle()),
      button36(u"button36", owner.Handle()),
      button37(u"button37", owner.Handle()),
      button38(u"button38", owner.Handle()),
      button39(u"button39", owner.Handle()),
      button40(u"button40", owner.Handle()),
      button41(u"button41", owner.Handle()),
      button42(u"button42", owner.Handle()),
      button43(u"button43", owner.Handle()),
      button44(u"button44", owner.Handle()),
      button45(u"button45", owner.Handle()),
      button46(u"button46", owner.Handle()),
      button47(u"button47", owner.Handle()),
      button48(u"button48", owner.Handle()),
      button49(u"button49", owner.Handle()),
      last(owner)
{
    // The body proper: 45 statements, one to a line, 47 lines with its own braces. Counted from
    // the signature to the closing brace, the constructor takes 105 lines, so the initializers
    // account for more than half. Adding or removing lines in either part shifts these totals and
    // can change which side of a limit the sample falls on. Every member initializer has finished
    // before the first call here, so each button is already constructed when it is shown.
    button0.Show(true);
    button1.Show(true);
    button2.Show(true);
    button3.Show(true);
    button4.Show(true);
    button5.Show(true);
    button6.Show(true);
    button7.Show(true);
    button8.Show(true);
    button9.Show(true);
    button10.Show(true);
    button11.Show(true);
    button12.Show(true);
    button13.Show(true);
    button14.Show(true);
    button15.Show(true);
    button16.Show(true);
    button17.Show(true);
    button18.Show(true);
    button19.Show(true);
    button20.Show(true);
    button21.Show(true);
    button22.Show(true);
    button23.Show(true);
    button24.Show(true);
    button25.Show(true);
    button26.Show(true);
    button27.Show(true);
    button28.Show(true);
    button29.Show(true);
    button30.Show(true);
    button31.Show(true);
    button32.Show(true);
    button33.Show(true);
    button34.Show(true);
    button35.Show(true);
    button36.Show(true);
    button37.Show(true);
    button38.Show(true);
    button39.Show(true);
    button40.Show(true);
    button41.Show(true);
    button42.Show(true);
    button43.Show(true);
    // The calls end at button44 while the initializers run on to button49, so the two parts differ
    // in length and neither count can be taken from the other.
    button44.Show(true);
}
