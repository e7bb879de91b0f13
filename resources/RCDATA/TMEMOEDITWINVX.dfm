object MemoEditWinVx: TMemoEditWinVx
  Left = 0
  Top = 0
  AutoScroll = False
  BorderIcons = []
  Caption = 'Memo'
  ClientHeight = 324
  ClientWidth = 447
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  PixelsPerInch = 96
  DropDownMode = True
  OnCreate = CustomDropDownFormVxCreate
  OnInitForm = CustomDropDownFormVxInitForm
  OnReturnParams = CustomDropDownFormVxReturnParams
  object Memo1: TMemo
    Left = 0
    Top = 0
    Width = 365
    Height = 324
    Align = alClient
    BorderStyle = bsNone
    Lines.Strings = (
      'Memo1')
    ScrollBars = ssVertical
    TabOrder = 0
  end
  object Bevel1: TBevel
    Left = 365
    Top = 0
    Width = 2
    Height = 324
    Align = alRight
    Shape = bsLeftLine
  end
  object Panel1: TPanel
    Left = 367
    Top = 0
    Width = 80
    Height = 324
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 1
    object sbOk: TSpeedButton
      Left = 6
      Top = 15
      Width = 68
      Height = 22
      Caption = 'OK'
      OnClick = sbOkClick
    end
    object sbCancel: TSpeedButton
      Left = 6
      Top = 40
      Width = 68
      Height = 22
      Caption = 'Cancel'
      OnClick = sbCancelClick
    end
  end
end
