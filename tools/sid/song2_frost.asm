; ---------------------------------------------------------------- song 2: frost
; D minor, slow and swung (rows of 9 and 7 frames). Intro / A / A' an octave up /
; B / break / C / A'' / B', then round again from A: 52 bars, over two minutes.
; A breathy triangle flute over bells and a sub bass; B brings a pulse lead, a
; filtered pulse bass whose filter opens across the section, and soft drums; the
; break shuts the filter and opens it under a gliding pad; C is a high flute solo
; over arpeggio chords.

!zone song2
I2_PAD   = $80
I2_FLUTE = $81
I2_LEAD2 = $82
I2_BELL  = $83
I2_SUB   = $84
I2_PBASS = $85
I2_KICK  = $86
I2_SNARE = $87
I2_TICK  = $88
I2_CHORD = $89

;           AD   SR   wave  wave table      PW  sweep min max  vib: dly dep per  flags
ins2    +tins $a8, $aa, 0,              pt2_pad - pt2,   0,              24,  8, 10,  F_FILTER
        +ins $48, $e8, $11, wt2_flute - wt2, $08, $00, $00, $00,    14,  7,  6,  F_HR
        +tins $0a, $c9, wt2_lead - wt2, pt2_lead - pt2,  0,              10,  7,  4,  F_HR
        +ins $09, $00, $11, wt2_bell  - wt2, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $4a, $88, $11, 0,               $08, $00, $00, $00,     0,  0,  2,  F_HR
        +tins $08, $76, wt2_pbass - wt2, pt2_pbass - pt2, ft2_wah - ft2,  0, 0,  2,  F_HR | F_FILTER
        +ins $08, $00, $11, wt2_kick  - wt2, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $09, $00, $81, wt2_snare - wt2, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $02, $00, $81, wt2_tick  - wt2, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +tins $26, $46, 0,              pt2_chord - pt2, 0,               0,  0,  2,  F_HR | F_FILTER

wt2     !by 0, 0
wt2_flute !by $81, 24                           ; a breath of noise, then the triangle
.flute  !by $11, 0
        !by $ff, .flute - wt2
wt2_lead !by $41, 12
.lead   !by $41, 0
        !by $ff, .lead - wt2
wt2_bell !by $41, 24                            ; a hard pulse strike under the ring
        !by $11, 12
.bell   !by $11, 0
        !by $ff, .bell - wt2
wt2_pbass !by $81, 24
.pbass  !by $41, 0
        !by $ff, .pbass - wt2
wt2_kick !by $81, ABS + c6
        !by $11, ABS + a3
        !by $11, ABS + e3
        !by $11, ABS + b2
        !by $11, ABS + g2
.kick   !by $10, ABS + e2
        !by $ff, .kick - wt2
wt2_snare !by $81, ABS + d7
        !by $41, ABS + a4
        !by $41, ABS + e4
        !by $81, ABS + b6
.snare  !by $81, ABS + a6
        !by $ff, .snare - wt2
wt2_tick !by $81, ABS + a7
        !by $81, ABS + e7
        !by $81, ABS + g7
.tick   !by $80, ABS + b6
        !by $ff, .tick - wt2

; pulse table: PW_SET | h, l sets the width; n, speed sweeps; 0, 0 holds; $ff jumps
pt2     !by 0, 0
pt2_pad !by PW_SET | 6, $00
.ppad   !by 120, 5
        !by 120, -5 & $ff
        !by $ff, .ppad - pt2
pt2_lead !by PW_SET | 2, $00
        !by 20, 32
.plead  !by 60, 10
        !by 60, -10 & $ff
        !by $ff, .plead - pt2
pt2_pbass !by PW_SET | 4, $00
        !by 16, 24
.ppbass !by 50, -8 & $ff
        !by 50, 8
        !by $ff, .ppbass - pt2
pt2_chord !by PW_SET | 5, $00
        !by 12, 24
.pchord !by 40, -12 & $ff
        !by 40, 12
        !by $ff, .pchord - pt2
; filter table: each pulse-bass note opens a little over the song's swing, then settles
ft2     !by 0, 0
ft2_wah !by F_SET, $20
        !by 10, -$30 & $ff
        !by 0, 0

song_frost +tsong 8, $e0, $1f, $10, $48, $06, ol_a1, ol_a2, ol_a3, ins2, wt2, pt2, ft2

; the flute's theme over Dm Dm Bb C Dm Gm Bb A
p2_a1   !by I2_FLUTE, L6, a4, L2, LEGATO, c5, L8, VIB, 8, 6, PORTA, 50, d5, END
p2_a2   !by L4, f5, L2, e5, LEGATO, d5, L8, PORTA, 50, c5, END
p2_a3   !by L6, f5, L2, LEGATO, d5, L8, VIB, 8, 6, as4, END
p2_a4   !by L4, c5, e5, L8, PORTA, 40, g5, END
p2_a5   !by L6, f5, L2, LEGATO, e5, L4, d5, a4, END
p2_a6   !by L6, as4, L2, LEGATO, a4, L8, VIB, 10, 6, g4, END
p2_a7   !by L4, f4, as4, d5, PORTA, 80, f5, END
p2_a8   !by L10, VIB, 6, 6, e5, L2, LEGATO, d5, L4, cs5, END
p2_a4o  !by L2, c5, d5, e5, g5, L8, PORTA, 60, e5, END          ; played an octave up
p2_a8o  !by L4, cs4, e4, L8, VIB, 0, 5, a4, END                 ; played an octave up
p2_a8b  !by L6, e5, L2, LEGATO, f5, L8, SLIDE, 30, -3 & $ff, e5, END
; the pulse lead over Gm C F Dm Gm Eb A A
p2_b1   !by I2_LEAD2, L2, g5, as5, d6, L6, PORTA, 150, c6, L4, as5, END
p2_b2   !by L4, g5, L2, LEGATO, e5, c5, L8, VIB, 6, 6, e5, END
p2_b3   !by L2, f5, a5, c6, L6, PORTA, 150, f6, L4, LEGATO, e6, END
p2_b4   !by L8, VIB, 4, 6, d6, L4, a5, SLIDE, 4, -10 & $ff, f5, END
p2_b5   !by L2, g5, as5, d6, L6, PORTA, 150, f6, L4, LEGATO, d6, END
p2_b6   !by L4, ds6, L2, LEGATO, d6, c6, L8, VIB, 6, 6, as5, END
p2_b7   !by L6, a5, L2, LEGATO, cs6, L8, PORTA, 60, e6, END
p2_b8   !by L12, VIB, 0, 6, LEGATO, e6, L4, SLIDE, 0, -30 & $ff, LEGATO, e6, END
p2_b1b  !by I2_LEAD2, L6, d6, L2, LEGATO, c6, L4, as5, g5, END
p2_b2b  !by L4, e5, g5, L8, PORTA, 100, c6, END
p2_b3b  !by L6, a5, L2, LEGATO, c6, L4, f6, LEGATO, e6, END
p2_b4b  !by L16, VIB, 8, 6, d6, END
; the flute's solo over Dm C Bb C Dm C Bb A
p2_c1   !by I2_FLUTE, L2, a5, LEGATO, c6, L4, d6, L2, c6, a5, L4, PORTA, 100, f5, END
p2_c2   !by L6, e5, L2, LEGATO, g5, L8, VIB, 6, 6, c6, END
p2_c3   !by L2, d6, c6, as5, LEGATO, a5, L8, PORTA, 80, f5, END
p2_c4   !by L4, g5, e5, L8, VIB, 6, 6, c6, END
p2_c5   !by L3, d6, LEGATO, f6, L2, e6, L8, PORTA, 60, d6, END
p2_c6   !by L2, c6, d6, e6, g6, L8, VIB, 4, 6, PORTA, 120, e6, END
p2_c7   !by L6, f6, L2, LEGATO, d6, L4, as5, f5, END
p2_c8   !by L16, VIB, 6, 6, PORTA, 40, e5, END
; the pad: the way in and the break
p2_in1  !by TEMPO, 9, 7, I2_PAD, L16, a4, END
p2_in2  !by L8, PORTA, 16, d5, L8, LEGATO, c5, END
p2_in3  !by L16, PORTA, 12, as4, END
p2_in4  !by L8, a4, L8, LEGATO, cs5, END
p2_k1   !by I2_PAD, L16, VIB, 20, 7, a4, END
p2_k2   !by L16, PORTA, 8, f4, END
p2_k3   !by L16, PORTA, 8, g4, END
p2_k4   !by L8, PORTA, 20, a4, L8, VIB, 0, 6, LEGATO, cs5, END

; bass, written on D and moved to each chord
p2_subin !by FMODE, $e1, FCUT, $04, FSWEEP, $48, $03, I2_SUB, L16, d2, END
p2_sub1 !by I2_SUB, L12, d2, L4, LEGATO, a1, END
p2_sub2 !by I2_SUB, L8, d2, L4, PORTA, 30, a1, L4, d2, END
p2_walk !by I2_SUB, L4, d2, LEGATO, a2, LEGATO, d3, PORTA, 40, a2, END
p2_subk !by FCUT, $06, FSWEEP, $60, $02, I2_SUB, L16, d2, END
p2_subl !by I2_SUB, L16, d2, END
p2_pb   !by I2_PBASS, L2, d2, d3, a2, d3, d2, d3, c3, a2, END
p2_pbsw !by FCUT, $10, FSWEEP, $70, $02, I2_PBASS, L2, d2, d3, a2, d3, d2, d3, c3, a2, END

; bells, drums and chords on the third voice, written on D
p2_bmin !by ARP, 0, I2_BELL, L2, d4, ADSR, $06, $00, f4, a4, ADSR, $06, $00, d5, f5, ADSR, $06, $00, d5, a4, ADSR, $06, $00, f4, END
p2_bmi2 !by ARP, 0, I2_BELL, L2, a4, d5, f5, a5, L4, f5, L2, d5, a4, END
p2_bmaj !by ARP, 0, I2_BELL, L2, d4, ADSR, $06, $00, fs4, a4, ADSR, $06, $00, d5, fs5, ADSR, $06, $00, d5, a4, ADSR, $06, $00, fs4, END
p2_spmi !by ARP, 0, I2_BELL, L3, d5, a4, L2, f4, L8, RST, END
p2_spma !by ARP, 0, I2_BELL, L3, d5, a4, L2, fs4, L8, RST, END
p2_mxmi !by ARP, 0, L2, I2_KICK, c4, I2_BELL, a4, I2_TICK, c4, I2_BELL, d5
        !by I2_SNARE, c4, I2_BELL, f5, I2_TICK, c4, I2_BELL, a4, END
p2_mxma !by ARP, 0, L2, I2_KICK, c4, I2_BELL, a4, I2_TICK, c4, I2_BELL, d5
        !by I2_SNARE, c4, I2_BELL, fs5, I2_TICK, c4, I2_BELL, a4, END
p2_beat !by L2, I2_KICK, c4, I2_TICK, c4, I2_SNARE, c4, I2_TICK, c4
        !by I2_KICK, c4, I2_KICK, c4, I2_SNARE, c4, I2_TICK, c4, END
p2_fill !by L2, I2_KICK, c4, I2_TICK, c4, I2_SNARE, c4, I2_TICK, c4
        !by L1, I2_SNARE, c4, c4, I2_KICK, c4, I2_SNARE, c4, L2, c4, c4, END
p2_chmi !by ARP, $37, I2_CHORD, L3, d4, d4, L2, d4, L4, d4, L2, d4, d4, END
p2_chma !by ARP, $47, I2_CHORD, L3, d4, d4, L2, d4, L4, d4, L2, d4, d4, END

ol_a1   +pat p2_in1                             ; intro
        +pat p2_in2
        +pat p2_in3
        +pat p2_in4
.a1     +bar 0, p2_a1                           ; A
        +pat p2_a2
        +pat p2_a3
        +pat p2_a4
        +pat p2_a5
        +pat p2_a6
        +pat p2_a7
        +pat p2_a8
        +bar 12, p2_a1                          ; A', an octave up
        +pat p2_a2
        +pat p2_a3
        +pat p2_a4o
        +pat p2_a5
        +pat p2_a6
        +pat p2_a7
        +pat p2_a8o
        +bar 0, p2_b1                           ; B
        +pat p2_b2
        +pat p2_b3
        +pat p2_b4
        +pat p2_b5
        +pat p2_b6
        +pat p2_b7
        +pat p2_b8
        +pat p2_k1                              ; break
        +pat p2_k2
        +pat p2_k3
        +pat p2_k4
        +pat p2_c1                              ; C
        +pat p2_c2
        +pat p2_c3
        +pat p2_c4
        +pat p2_c5
        +pat p2_c6
        +pat p2_c7
        +pat p2_c8
        +pat p2_a1                              ; A''
        +pat p2_a2
        +pat p2_a3
        +pat p2_a4
        +pat p2_a5
        +pat p2_a6
        +pat p2_a7
        +pat p2_a8b
        +pat p2_b1b                             ; B'
        +pat p2_b2b
        +pat p2_b3b
        +pat p2_b4b
        +pat p2_b5
        +pat p2_b6
        +pat p2_b7
        +pat p2_b8
        +loop ol_a1, .a1

ol_a2   +bar 0, p2_subin
        +bar 0, p2_sub1
        +bar -4, p2_sub1
        +bar -5, p2_sub1
.a2     +cut $28
        +bar 0, p2_sub2                         ; A
        +bar 0, p2_sub2
        +bar -4, p2_sub2
        +bar -2, p2_sub2
        +bar 0, p2_sub2
        +bar -7, p2_sub2
        +bar -4, p2_sub2
        +bar -5, p2_sub2
        +bar 0, p2_walk                         ; A'
        +bar 0, p2_walk
        +bar -4, p2_walk
        +bar -2, p2_walk
        +bar 0, p2_walk
        +bar -7, p2_walk
        +bar -4, p2_walk
        +bar -5, p2_walk
        +bar -7, p2_pbsw                        ; B
        +bar -2, p2_pb
        +bar 3, p2_pb
        +bar 0, p2_pb
        +bar -7, p2_pb
        +bar 1, p2_pb
        +bar -5, p2_pb
        +bar -5, p2_pb
        +bar 0, p2_subk                         ; break
        +bar -4, p2_subl
        +bar -7, p2_subl
        +bar -5, p2_subl
        +cut $30
        +bar 0, p2_walk                         ; C
        +bar -2, p2_walk
        +bar -4, p2_walk
        +bar -2, p2_walk
        +bar 0, p2_walk
        +bar -2, p2_walk
        +bar -4, p2_walk
        +bar -5, p2_walk
        +bar 0, p2_pb                           ; A''
        +bar 0, p2_pb
        +bar -4, p2_pb
        +bar -2, p2_pb
        +bar 0, p2_pb
        +bar -7, p2_pb
        +bar -4, p2_pb
        +bar -5, p2_pb
        +bar -7, p2_walk                        ; B'
        +bar -2, p2_walk
        +bar 3, p2_walk
        +bar 0, p2_walk
        +bar -7, p2_walk
        +bar 1, p2_walk
        +bar -5, p2_walk
        +bar -5, p2_walk
        +loop ol_a2, .a2

ol_a3   +bar 0, p2_bmin
        +bar 0, p2_bmi2
        +bar -4, p2_bmaj
        +bar -5, p2_bmaj
.a3     +bar 0, p2_bmin                         ; A
        +bar 0, p2_bmi2
        +bar -4, p2_bmaj
        +bar -2, p2_bmaj
        +bar 0, p2_bmin
        +bar -7, p2_bmi2
        +bar -4, p2_bmaj
        +bar -5, p2_bmaj
        +bar 0, p2_mxmi                         ; A'
        +bar 0, p2_mxmi
        +bar -4, p2_mxma
        +bar -2, p2_mxma
        +bar 0, p2_mxmi
        +bar -7, p2_mxmi
        +bar -4, p2_mxma
        +bar -5, p2_mxma
        +pat p2_beat                            ; B
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_fill
        +bar 0, p2_spmi                         ; break
        +bar -4, p2_spma
        +bar -7, p2_spmi
        +bar -5, p2_spma
        +bar 0, p2_chmi                         ; C
        +bar -2, p2_chma
        +bar -4, p2_chma
        +bar -2, p2_chma
        +bar 0, p2_chmi
        +bar -2, p2_chma
        +bar -4, p2_chma
        +bar -5, p2_chma
        +pat p2_beat                            ; A''
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_beat
        +pat p2_fill
        +bar -7, p2_chmi                        ; B'
        +bar -2, p2_chma
        +bar 3, p2_chma
        +bar 0, p2_chmi
        +bar -7, p2_chmi
        +bar 1, p2_chma
        +bar -5, p2_chma
        +bar -5, p2_chma
        +loop ol_a3, .a3
