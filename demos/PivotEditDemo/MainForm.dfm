object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 545
  ClientWidth = 841
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  PixelsPerInch = 96
  OnCreate = FormCreate
  object Splitter1: TSplitter
    Left = 3
    Top = 63
    Width = 8
    Height = 482
    ResizeStyle = rsUpdate
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 841
    Height = 63
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object Label1: TLabel
      Left = 166
      Top = 46
      Caption = 'The maximum permissible load on the device.'
    end
    object bBuildPivotData: TButton
      Left = 4
      Top = 3
      Width = 152
      Height = 57
      Caption = 'Build Pivot data'
      TabOrder = 0
      OnClick = bBuildPivotDataClick
    end
    object bLoadSourceData: TButton
      Left = 166
      Top = 3
      Width = 149
      Height = 41
      Caption = 'Reload Data'
      TabOrder = 1
      OnClick = bLoadSourceDataClick
    end
  end
  object PivotGridToolBoxVx1: TPivotGridToolBoxVx
    Left = 0
    Top = 63
    Width = 3
    Height = 482
    Align = alLeft
    PivotDataSource = PivotDataSourceVx1
    TabOrder = 1
  end
  object PageControl1: TPageControl
    Left = 11
    Top = 63
    Width = 830
    Height = 482
    ActivePage = TabSheet1
    Align = alClient
    TabOrder = 2
    object TabSheet1: TTabSheet
      Caption = 'Pivot Grid'
      object PivotGridVx1: TPivotGridVx
        Left = 0
        Top = 0
        Width = 822
        Height = 454
        Align = alClient
        Hint = 'Hint Text'
        ShowHint = True
        PivotDataSource = PivotDataSourceVx1
        Options = [pgoColSizingVx, pgoEditingVx, pgoWantTabVx, pgoGrandTotalColumnVx, pgoGrandTotalRowVx]
        PrintService.ColorSchema = pcsFullColorVx
        ShowToolTips = False
        TabOrder = 0
        OnGetDataCellEditorParams = PivotGridVx1GetDataCellEditorParams
        OnSetDataCellEditorValue = PivotGridVx1SetDataCellEditorValue
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Source Data'
      ImageIndex = 1
      object DBGridVx1: TDBGridVx
        Left = 0
        Top = 0
        Width = 822
        Height = 454
        Align = alClient
        DataSource = DataSource1
        Flat = True
        ShowHint = True
        STFilter.Local = True
        STFilter.Location = stflInTitleFilterVx
        STFilter.Visible = True
        TabOrder = 0
      end
    end
  end
  object PivotDataSourceVx1: TPivotDataSourceVx
    DataSet = MemTableVx1
    PivotFields = <
      item
        FieldName = 'DeviceId'
        SourceFieldName = 'DeviceId'
      end
      item
        FieldName = 'Date'
        SourceFieldName = 'Date'
      end
      item
        FieldName = 'MaxLoad'
        SourceFieldName = 'MaxLoad'
      end>
    DefaultDateTimeSliceLevels = [dtslYearVx, dtslMonthVx, dtslWeekVx, dtslDayVx, dtslHourVx]
    Left = 40
    Top = 200
  end
  object MemTableVx1: TMemTableVx
    Active = True
    FieldDefs = <
      item
        Name = 'DeviceId'
        DataType = ftString
        Size = 20
      end
      item
        Name = 'Date'
        DataType = ftDate
      end
      item
        Name = 'MaxLoad'
        DataType = ftFloat
        Precision = 15
      end>
    IndexDefs = <>
    Params = <>
    StoreDefs = True
    object MemTableData: TMemTableDataVx
      object DataStruct: TMTDataStructVx
        object DeviceId: TMTStringDataFieldVx
          FieldName = 'DeviceId'
          StringDataType = fdtStringVx
          DisplayWidth = 20
        end
        object Date: TMTDateTimeDataFieldVx
          FieldName = 'Date'
          DateTimeDataType = fdtDateVx
        end
        object MaxLoad: TMTNumericDataFieldVx
          FieldName = 'MaxLoad'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
      end
      object RecordsList: TRecordsListVx
        Data = (
          (
            'Device1'
            33239d
            5.700000000000000000)
          (
            'Device1'
            33240d
            7.300000000000000000)
          (
            'Device1'
            33241d
            8.100000000000000000)
          (
            'Device1'
            33242d
            7.000000000000000000)
          (
            'Device1'
            33243d
            5.600000000000000000)
          (
            'Device1'
            33244d
            5.600000000000000000)
          (
            'Device1'
            33245d
            8.300000000000001000)
          (
            'Device1'
            33246d
            8.800000000000001000)
          (
            'Device1'
            33247d
            4.900000000000000000)
          (
            'Device1'
            33248d
            4.100000000000000000)
          (
            'Device1'
            33249d
            5.200000000000000000)
          (
            'Device1'
            33250d
            6.300000000000000000)
          (
            'Device1'
            33251d
            7.300000000000000000)
          (
            'Device1'
            33252d
            5.100000000000000000)
          (
            'Device1'
            33253d
            5.600000000000000000)
          (
            'Device2'
            33239d
            5.300000000000000000)
          (
            'Device2'
            33240d
            6.000000000000000000)
          (
            'Device2'
            33241d
            7.000000000000000000)
          (
            'Device2'
            33242d
            8.600000000000000000)
          (
            'Device2'
            33243d
            6.300000000000000000)
          (
            'Device2'
            33244d
            6.600000000000000000)
          (
            'Device2'
            33245d
            4.600000000000000000)
          (
            'Device2'
            33246d
            4.000000000000000000)
          (
            'Device2'
            33247d
            7.900000000000000000)
          (
            'Device2'
            33248d
            6.600000000000000000)
          (
            'Device2'
            33249d
            8.600000000000000000)
          (
            'Device2'
            33250d
            8.600000000000000000)
          (
            'Device2'
            33251d
            5.200000000000000000)
          (
            'Device2'
            33252d
            8.100000000000000000)
          (
            'Device2'
            33253d
            5.800000000000000000)
          (
            'Device3'
            33239d
            8.800000000000001000)
          (
            'Device3'
            33240d
            6.200000000000000000)
          (
            'Device3'
            33241d
            5.900000000000000000)
          (
            'Device3'
            33242d
            5.200000000000000000)
          (
            'Device3'
            33243d
            8.300000000000001000)
          (
            'Device3'
            33244d
            6.900000000000000000)
          (
            'Device3'
            33245d
            8.000000000000000000)
          (
            'Device3'
            33246d
            7.600000000000000000)
          (
            'Device3'
            33247d
            7.700000000000000000)
          (
            'Device3'
            33248d
            7.100000000000000000)
          (
            'Device3'
            33249d
            5.300000000000000000)
          (
            'Device3'
            33250d
            7.500000000000000000)
          (
            'Device3'
            33251d
            7.000000000000000000)
          (
            'Device3'
            33252d
            6.600000000000000000)
          (
            'Device3'
            33253d
            8.699999999999999000)
          (
            'Device4'
            33239d
            7.900000000000000000)
          (
            'Device4'
            33240d
            4.500000000000000000)
          (
            'Device4'
            33241d
            5.900000000000000000)
          (
            'Device4'
            33242d
            7.100000000000000000)
          (
            'Device4'
            33243d
            6.300000000000000000)
          (
            'Device4'
            33244d
            8.300000000000001000)
          (
            'Device4'
            33245d
            8.400000000000000000)
          (
            'Device4'
            33246d
            6.300000000000000000)
          (
            'Device4'
            33247d
            5.300000000000000000)
          (
            'Device4'
            33248d
            5.400000000000000000)
          (
            'Device4'
            33249d
            8.500000000000000000)
          (
            'Device4'
            33250d
            7.100000000000000000)
          (
            'Device4'
            33251d
            5.400000000000000000)
          (
            'Device4'
            33252d
            5.200000000000000000)
          (
            'Device4'
            33253d
            7.000000000000000000)
          (
            'Device5'
            33239d
            5.800000000000000000)
          (
            'Device5'
            33240d
            7.200000000000000000)
          (
            'Device5'
            33241d
            7.900000000000000000)
          (
            'Device5'
            33242d
            4.200000000000000000)
          (
            'Device5'
            33243d
            8.400000000000000000)
          (
            'Device5'
            33244d
            6.600000000000000000)
          (
            'Device5'
            33245d
            7.800000000000000000)
          (
            'Device5'
            33246d
            6.200000000000000000)
          (
            'Device5'
            33247d
            8.400000000000000000)
          (
            'Device5'
            33248d
            4.600000000000000000)
          (
            'Device5'
            33249d
            8.100000000000000000)
          (
            'Device5'
            33250d
            6.000000000000000000)
          (
            'Device5'
            33251d
            5.000000000000000000)
          (
            'Device5'
            33252d
            9.000000000000000000)
          (
            'Device5'
            33253d
            7.200000000000000000))
      end
    end
  end
  object DataSource1: TDataSource
    Left = 40
    Top = 280
  end
end
