' Names shown for the input codes on the options screen, one per code 0..255.
' 1..5 are the mouse, 8..255 the virtual-key codes of a US keyboard.
' Codes without a key of their own are shown by number.
' One byte per character; no escapes are replaced in this file.
[0]
[1]Left mouse
[2]Right mouse
[3]Mid mouse
[4]Mouse move
[5]Wheel
[6]
[7]
[8]Backspace
[9]Tab
[10]Key 10
[11]Key 11
[12]Clear
[13]Enter
[14]Key 14
[15]Key 15
[16]Shift
[17]Ctrl
[18]Alt
[19]Pause
[20]Caps Lock
[21]Key 21
[22]Key 22
[23]Key 23
[24]Key 24
[25]Key 25
[26]Key 26
[27]Esc
[28]Key 28
[29]Key 29
[30]Key 30
[31]Key 31
[32]Space
[33]PgUp
[34]PgDn
[35]End
[36]Home
[37]Left
[38]Up
[39]Right
[40]Down
[41]Select
[42]Print
[43]Execute
[44]Print Screen
[45]Insert
[46]Delete
[47]Help
[48]0
[49]1
[50]2
[51]3
[52]4
[53]5
[54]6
[55]7
[56]8
[57]9
[58]Key 58
[59]Key 59
[60]Key 60
[61]Key 61
[62]Key 62
[63]Key 63
[64]Key 64
[65]A
[66]B
[67]C
[68]D
[69]E
[70]F
[71]G
[72]H
[73]I
[74]J
[75]K
[76]L
[77]M
[78]N
[79]O
[80]P
[81]Q
[82]R
[83]S
[84]T
[85]U
[86]V
[87]W
[88]X
[89]Y
[90]Z
[91]L Win
[92]R Win
[93]Menu
[94]Key 94
[95]Sleep
[96]Num 0
[97]Num 1
[98]Num 2
[99]Num 3
[100]Num 4
[101]Num 5
[102]Num 6
[103]Num 7
[104]Num 8
[105]Num 9
[106]Num *
[107]Num +
[108]Separator
[109]Num -
[110]Num .
[111]Num /
[112]F1
[113]F2
[114]F3
[115]F4
[116]F5
[117]F6
[118]F7
[119]F8
[120]F9
[121]F10
[122]F11
[123]F12
[124]F13
[125]F14
[126]F15
[127]F16
[128]F17
[129]F18
[130]F19
[131]F20
[132]F21
[133]F22
[134]F23
[135]F24
[136]Key 136
[137]Key 137
[138]Key 138
[139]Key 139
[140]Key 140
[141]Key 141
[142]Key 142
[143]Key 143
[144]Num Lock
[145]Scroll Lock
[146]Key 146
[147]Key 147
[148]Key 148
[149]Key 149
[150]Key 150
[151]Key 151
[152]Key 152
[153]Key 153
[154]Key 154
[155]Key 155
[156]Key 156
[157]Key 157
[158]Key 158
[159]Key 159
[160]L Shift
[161]R Shift
[162]L Ctrl
[163]R Ctrl
[164]L Alt
[165]R Alt
[166]Back
[167]Forward
[168]Refresh
[169]Stop
[170]Search
[171]Favorites
[172]Web Home
[173]Mute
[174]Volume -
[175]Volume +
[176]Next Track
[177]Prev Track
[178]Stop Media
[179]Play/Pause
[180]Mail
[181]Media
[182]App 1
[183]App 2
[184]Key 184
[185]Key 185
[186];
[187]=
[188],
[189]-
[190].
[191]/
[192]`
[193]Key 193
[194]Key 194
[195]Key 195
[196]Key 196
[197]Key 197
[198]Key 198
[199]Key 199
[200]Key 200
[201]Key 201
[202]Key 202
[203]Key 203
[204]Key 204
[205]Key 205
[206]Key 206
[207]Key 207
[208]Key 208
[209]Key 209
[210]Key 210
[211]Key 211
[212]Key 212
[213]Key 213
[214]Key 214
[215]Key 215
[216]Key 216
[217]Key 217
[218]Key 218
[219][
[220]\
[221]]
[222]'
[223]Key 223
[224]Key 224
[225]Key 225
[226]< >
[227]Key 227
[228]Key 228
[229]Key 229
[230]Key 230
[231]Key 231
[232]Key 232
[233]Key 233
[234]Key 234
[235]Key 235
[236]Key 236
[237]Key 237
[238]Key 238
[239]Key 239
[240]Key 240
[241]Key 241
[242]Key 242
[243]Key 243
[244]Key 244
[245]Key 245
[246]Attn
[247]CrSel
[248]ExSel
[249]Erase EOF
[250]Play
[251]Zoom
[252]Key 252
[253]PA1
[254]OEM Clear
[255]Key 255
